#include "app/socket/table/ImageDownload.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Sprite.h"

namespace offlineplay {

void ImageDownload::awake() {
  if (ut == nullptr) ut = node().get_component<ui::Sprite>();
}

void ImageDownload::on_enable() {
  if (url.empty()) return;
  if (loading != nullptr) loading->set_active(true);
  start_sequence(Download());
}

engine::Sequence ImageDownload::Download() {
  co_await engine::next_frame();
  const std::string address = url;
  app().services().http->get(address, [alive = liveness(), this, address](const services::HttpResponse& answer) {
    if (alive.expired() || answer.status != 200 || answer.body.empty()) return;
    mTex = answer.body;
    if (loading != nullptr) loading->set_active(false);
    // Pictures are drawn by name; a downloaded one is named by its address, and its bytes are
    // kept under that name for the renderer.
    app().downloaded_pictures().put(address, mTex);
    if (ut == nullptr) return;
    ut->picture = address;
    if (pixelPerfect) ut->size = {};
  });
}

}  // namespace offlineplay

#include "app/socket/table/ImageDownload.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/lobby/SocketManager.h"

namespace offlineplay {

void ImageDownload::awake() {
  if (ut == nullptr) ut = node().get_component<ui::Sprite>();
}

namespace {

// Pictures come only from the game server this device plays on: an address another player names
// would make this device call any host of that player's choosing. The address must start with
// the server's origin and a slash, so "http://server:port@elsewhere/" is not the server.
bool from_game_server(engine::App& app, const std::string& address) {
  const auto* holder = app.instances().get<SocketManager>();
  return holder != nullptr && address.starts_with(holder->settings().http_origin() + "/");
}

}  // namespace

void ImageDownload::Show(engine::Node& node, const std::string& address, const std::string& picture) {
  if (!address.empty()) {
    if (auto* loader = node.get_component<ImageDownload>()) {
      loader->url = address;
      loader->set_enabled(false);
      loader->set_enabled(true);
    }
    return;
  }
  if (auto* sprite = node.get_component<ui::Sprite>(); sprite != nullptr && !picture.empty()) sprite->picture = picture;
}

void ImageDownload::on_enable() {
  if (url.empty()) return;
  if (!from_game_server(app(), url)) {
    app().log("ImageDownload: a picture address off the game server is not fetched");
    return;
  }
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

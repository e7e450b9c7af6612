#include "app/platform/headless/HeadlessServices.h"

#include "app/platform/engine/App.h"

namespace headless {

void HeadlessAds::show_rewarded(std::function<void()> rewarded) {
  ++rewarded_shown;
  if (rewarded) rewarded();
}

services::Services make_services() {
  services::Services s;
  s.device = std::make_unique<HeadlessDevice>();
  s.audio = std::make_unique<HeadlessAudio>();
  s.android = std::make_unique<HeadlessAndroid>();
  s.ads = std::make_unique<HeadlessAds>();
  return s;
}

HeadlessDevice& device(engine::App& app) { return dynamic_cast<HeadlessDevice&>(*app.services().device); }
HeadlessAudio& audio(engine::App& app) { return dynamic_cast<HeadlessAudio&>(*app.services().audio); }
HeadlessAndroid& android(engine::App& app) { return dynamic_cast<HeadlessAndroid&>(*app.services().android); }
HeadlessAds& ads(engine::App& app) { return dynamic_cast<HeadlessAds&>(*app.services().ads); }

}  // namespace headless

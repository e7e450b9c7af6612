/*
 * Ads and web requests are answered on the spot: each call first records itself, then runs its
 * callback before returning, so a test needs no frame loop. The rest assembles the recording
 * adapters into one service set and lets a test reach each by its concrete type through the app.
 */
#include "app/platform/headless/HeadlessServices.h"

#include "app/platform/engine/App.h"

namespace headless {

void HeadlessAds::show_interstitial(std::function<void()> closed) {
  ++interstitials_shown;
  if (closed) closed();
}

void HeadlessAds::show_rewarded(std::function<void(bool completed)> finished) {
  ++rewarded_shown;
  if (finished) finished(rewarded_watched_to_end);
}

void HeadlessHttp::get(const std::string& url, Callback done) {
  requested.push_back(url);
  const auto it = responses.find(url);
  // Both branches give a temporary, so the callback holds its own copy and may change the table of
  // responses or request again.
  if (done) done(it == responses.end() ? services::HttpResponse{} : it->second);
}

// The form fields are dropped: a post is recorded and answered by URL alone, exactly like a get.
void HeadlessHttp::post_form(const std::string& url, const std::map<std::string, std::string>& /*fields*/,
                             Callback done) {
  get(url, std::move(done));
}

services::Services make_services() {
  services::Services s;
  s.device = std::make_unique<HeadlessDevice>();
  s.audio = std::make_unique<HeadlessAudio>();
  s.android = std::make_unique<HeadlessAndroid>();
  s.ads = std::make_unique<HeadlessAds>();
  s.http = std::make_unique<HeadlessHttp>();
  s.auth = std::make_unique<HeadlessAuth>();
  s.google = std::make_unique<HeadlessGoogle>();
  s.facebook = std::make_unique<HeadlessFacebook>();
  return s;
}

// These casts are to references, so an app carrying another implementation throws std::bad_cast.
HeadlessDevice& device(engine::App& app) { return dynamic_cast<HeadlessDevice&>(*app.services().device); }
HeadlessAudio& audio(engine::App& app) { return dynamic_cast<HeadlessAudio&>(*app.services().audio); }
HeadlessAndroid& android(engine::App& app) { return dynamic_cast<HeadlessAndroid&>(*app.services().android); }
HeadlessAds& ads(engine::App& app) { return dynamic_cast<HeadlessAds&>(*app.services().ads); }
HeadlessHttp& http(engine::App& app) { return dynamic_cast<HeadlessHttp&>(*app.services().http); }
HeadlessAuth& auth(engine::App& app) { return dynamic_cast<HeadlessAuth&>(*app.services().auth); }
HeadlessGoogle& google(engine::App& app) { return dynamic_cast<HeadlessGoogle&>(*app.services().google); }
HeadlessFacebook& facebook(engine::App& app) { return dynamic_cast<HeadlessFacebook&>(*app.services().facebook); }

}  // namespace headless

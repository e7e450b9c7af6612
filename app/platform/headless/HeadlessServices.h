#pragma once
// Services of a device with no hardware: everything it is asked to do is recorded, so tests and
// the headless run can read what a player would have seen, heard or felt.

#include <functional>
#include <string>
#include <vector>

#include "app/platform/headless/HeadlessAuth.h"
#include "app/platform/headless/HeadlessFacebook.h"
#include "app/platform/headless/HeadlessGoogle.h"
#include "app/platform/services/Services.h"

namespace engine {
class App;
}

namespace headless {

class HeadlessDevice : public services::Device {
 public:
  void vibrate() override { ++vibrations; }
  void open_url(const std::string& url) override { opened_urls.push_back(url); }
  bool network_reachable() const override { return reachable; }
  void keep_screen_on(bool on) override { screen_kept_on = on; }

  int vibrations = 0;
  bool screen_kept_on = false;
  std::vector<std::string> opened_urls;
  bool reachable = true;
};

class HeadlessAudio : public services::Audio {
 public:
  void play(const std::string& clip, float /*volume*/) override { played.push_back(clip); }
  void loop(const std::string& channel, const std::string& clip, float /*volume*/) override {
    looping.emplace_back(channel, clip);
  }
  void stop(const std::string& channel) override { stopped.push_back(channel); }
  void set_master_volume(float volume) override { master_volume = volume; }

  float master_volume = 1;
  std::vector<std::string> played;
  std::vector<std::pair<std::string, std::string>> looping;
  std::vector<std::string> stopped;
};

class HeadlessAndroid : public services::AndroidBridge {
 public:
  void toast(const std::string& text) override { toasts.push_back(text); }
  struct Share {
    std::string subject;
    std::string chooser_title;
    std::string text;
  };
  void share_text(const std::string& subject, const std::string& chooser_title, const std::string& text) override {
    shared.push_back({subject, chooser_title, text});
  }

  std::vector<std::string> toasts;
  std::vector<Share> shared;
};

// Ads that are ready or not as a test says; showing one counts it, and it closes at once (a
// rewarded video watched to the end or not, as the test says).
class HeadlessAds : public services::Ads {
 public:
  bool interstitial_ready() const override { return interstitial_available; }
  void show_interstitial(std::function<void()> closed) override;
  void initialise() override { initialised = true; }
  bool rewarded_ready() const override { return rewarded_available; }
  void show_rewarded(std::function<void(bool completed)> finished) override;

  bool interstitial_available = true;
  bool rewarded_available = true;
  bool rewarded_watched_to_end = true;
  bool initialised = false;
  int interstitials_shown = 0;
  int rewarded_shown = 0;
};

// Answers from a table of canned responses by URL; any other URL gets no answer (status 0).
// Answers are delivered at once, as a cached response would be.
class HeadlessHttp : public services::Http {
 public:
  void get(const std::string& url, Callback done) override;
  void post_form(const std::string& url, const std::map<std::string, std::string>& fields, Callback done) override;

  std::map<std::string, services::HttpResponse> responses;
  std::vector<std::string> requested;
};

services::Services make_services();

// The headless adapters of an app made with make_services().
HeadlessDevice& device(engine::App& app);
HeadlessAudio& audio(engine::App& app);
HeadlessAndroid& android(engine::App& app);
HeadlessAds& ads(engine::App& app);
HeadlessHttp& http(engine::App& app);
HeadlessAuth& auth(engine::App& app);
HeadlessGoogle& google(engine::App& app);
HeadlessFacebook& facebook(engine::App& app);

}  // namespace headless

#pragma once
// A headless device whose "MenuScene" holds the channel, the session record, the panel switcher,
// the sign-in and profile panels, and whose "SnsLogin" scene is the app's own. Its game server
// is at `game_port`; with `auth_url` set, its sign-in services are the real adapters talking HTTP
// to that sign-in service, otherwise the headless stand-ins.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/GameManager.h"

namespace signin_test {

inline constexpr std::chrono::milliseconds kWait{8000};

struct DeviceOptions {
  std::uint16_t game_port = 0;
  std::string auth_url;                    // empty: headless sign-in services
  std::string game_version = "1.2";        // the session's, set as the menu is built
};

class SignInDevice {
 public:
  SignInDevice(const std::filesystem::path& folder, DeviceOptions options);
  ~SignInDevice();

  engine::App& app() { return *app_; }
  offlineplay::GameManager& session() const { return *app_->instances().get<offlineplay::GameManager>(); }
  offlineplay::MenuManager& menu() const;
  // The node at `path` under "UI Root/Camera"; a failed test and a crash-free null when missing.
  engine::Node* at(const std::string& path) const;
  // Taps the button at `path`; false when there is none or it did not take the tap.
  bool tap(const std::string& path);
  void type(const std::string& input_path, const std::string& text);

  // Ticks frames of 1/60 s until `condition` holds; false after kWait.
  bool pump_until(const std::function<bool()>& condition);
  void run_frames(int frames, double dt = 1.0 / 60);
  bool shown(const std::string& path) const;
  bool logged(const std::string& line) const;

 private:
  std::unique_ptr<engine::App> app_;
};

}  // namespace signin_test

#pragma once
// The contest line's sign-in against the real programs: `ludo-server backend` as a child process
// on a free loopback port, the sign-in service in this process over the same data folder (whose
// public key the backend reads), and headless devices with the app's own HTTP and sign-in clients
// that start from the splash as the app does.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "server/auth/AuthService.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"

namespace accounts_test {

class AccountsDevice : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The room service as a child process over the same data folder, trusting the backend's key;
  // devices started afterwards reach it with the app's own room and chat adapters.
  void start_rooms();
  // A device over `folder` (kept, so a second start finds what the first stored), started from
  // the splash; it becomes the one the helpers below act on.
  engine::App& start_device(const std::filesystem::path& folder);
  engine::App& device() { return *device_; }

  // The node at `path` under the scene's camera ("LoginScene/Camera" or "Menu/Camera").
  engine::Node* at(const std::string& path) const;
  bool shown(const std::string& path) const;
  bool tap(const std::string& path);
  void type(const std::string& path, const std::string& text);
  std::string text(const std::string& path) const;
  // Ticks frames of 1/30 s until `condition` holds; false after a while of real time.
  bool pump_until(const std::function<bool()>& condition);
  void run_seconds(double seconds);
  bool in_menu() const;
  bool logged(const std::string& line) const;

  // Registers an account through the form and logs it in; true once the menu shows.
  bool register_and_log_in(const std::string& name, const std::string& email, const std::string& password);
  // The code the sign-in service texted to `number` last.
  std::string sent_code(const std::string& number) const;
  std::string backend_log() const;

  std::filesystem::path folder_;
  std::string auth_url_;
  std::unique_ptr<auth::AuthService> auth_;
  std::unique_ptr<game_test::ServerProcess> backend_;
  std::unique_ptr<game_test::ServerProcess> rooms_;
  std::unique_ptr<engine::App> device_;
};

}  // namespace accounts_test

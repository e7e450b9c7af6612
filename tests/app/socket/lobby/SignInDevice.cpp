/*
 * Builds an app around a folder, loads its menu scene and lets a test drive the screens by node
 * path, as a player would by touch. The constructor chooses the network services first and
 * registers the scenes next, then loads the menu, so the panels are built when the services are
 * already in place. Nodes are looked up afresh by path on each call, so scenes may be reloaded in
 * between. App time moves only when pump_until or run_frames ticks it.
 */
#include "tests/app/socket/lobby/SignInDevice.h"

#include <gtest/gtest.h>

#include "app/platform/net/HttpClient.h"
#include "app/platform/net/NetAuth.h"
#include "app/platform/net/NetFacebook.h"
#include "app/platform/net/NetGoogle.h"
#include "app/platform/net/SocketIoClient.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/scenes/socket/SnsLogin.h"
#include "app/scenes/socket/menu/LoginPanels.h"
#include "app/scenes/socket/menu/ProfilePanels.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "tests/support/TestApp.h"

namespace signin_test {

namespace {

void build_menu(engine::App& app, const DeviceOptions& options) {
  app.create_root("SocketManager")
      .add_component<offlineplay::SocketManager>(offlineplay::ServerSettings{"127.0.0.1", options.game_port, ""});
  auto& session = offlineplay::GameManager::AddToScene(app);
  // Set before the login panels are built from it, because a version mismatch makes the app quit
  // while that screen is being made.
  session.GameVersion = options.game_version;
  auto& root = app.create_root("UI Root");
  auto& camera = root.add_child("Camera");
  auto& lobby = camera.add_child("RoomManager").add_component<offlineplay::RoomManager>(session.account, session.table);
  auto& menu = root.add_component<offlineplay::MenuManager>(session.account, session.settings);
  menu.Roommanager = &lobby;
  menu.LoginPanel = &scenes::build_login_panels(camera, session.account, session.GameVersion).panel;
  auto profile = scenes::build_profile_panels(camera, session.values());
  menu.ProfilePanel = &profile.header;
  menu.MYProfilePanel = &profile.own;
  // Plain nodes are enough for the menu to switch on and off. They start inactive, so
  // shown("HomePanel") is false until the menu opens it.
  for (auto [name, slot] : {std::pair{"HomePanel", &menu.HomePanel}, std::pair{"ReferralPanel", &menu.ReferralCodePanel},
                            std::pair{"StorePanel", &menu.StorePanel}}) {
    auto& panel = camera.add_child(name);
    panel.set_active(false);
    *slot = &panel;
  }
}

}  // namespace

SignInDevice::SignInDevice(const std::filesystem::path& folder, DeviceOptions options)
    : app_(testing_support::make_app(folder)) {
  auto& services = app_->services();
  services.socket_io = net::SocketIoClient::factory();
  if (!options.auth_url.empty()) {
    engine::MainThreadQueue& frame_loop = app_->main_queue();
    // Jobs from the HTTP client are posted to the app's main queue instead of running where they
    // arise. The lambda keeps a reference, so the queue must outlive the client.
    services.http = std::make_unique<net::HttpClient>([&frame_loop](std::function<void()> job) { frame_loop.post(std::move(job)); });
    services.auth = std::make_unique<net::NetAuth>(*services.http, options.auth_url);
    services.google = std::make_unique<net::NetGoogle>(*services.http, options.auth_url);
    services.facebook = std::make_unique<net::NetFacebook>(*services.http, options.auth_url);
  }
  // The options are captured by copy because the builder runs again on later loads, when the
  // constructor's parameter is gone.
  app_->scenes().add("MenuScene", [options](engine::App& app) { build_menu(app, options); });
  app_->scenes().add(scenes::kSnsLoginScene, scenes::build_sns_login_scene);
  EXPECT_TRUE(app_->scenes().load_now("MenuScene"));
  run_frames(1);
}

SignInDevice::~SignInDevice() = default;

// Needs a "UI Root" with its MenuManager, as build_menu makes it, since neither lookup is tested
// for null.
offlineplay::MenuManager& SignInDevice::menu() const {
  return *app_->find("UI Root")->get_component<offlineplay::MenuManager>();
}

engine::Node* SignInDevice::at(const std::string& path) const {
  engine::Node* node = app_->find("UI Root/Camera/" + path);
  EXPECT_NE(node, nullptr) << path;
  return node;
}

bool SignInDevice::tap(const std::string& path) {
  // The click runs the button's handlers outside a tick, so the app's scope is held around it.
  engine::App::Scope scope(*app_);
  engine::Node* node = at(path);
  auto* button = node != nullptr ? node->get_component<ui::Button>() : nullptr;
  return button != nullptr && button->click();
}

void SignInDevice::type(const std::string& input_path, const std::string& text) {
  engine::App::Scope scope(*app_);
  if (engine::Node* node = at(input_path)) node->get_component<ui::Input>()->set_text(text);
}

// The limit is real time while the app advances 1/60 s per tick. With at least 1 ms of sleep each
// round, 8 s allow at most 8000 ticks, about 133 s of app time, and the pause gives the servers
// time to answer.
bool SignInDevice::pump_until(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  while (!condition()) {
    // A requested quit ends the wait early. The condition is asked once more, so a change made
    // just now by another thread still counts.
    if (std::chrono::steady_clock::now() >= deadline || app_->quit_requested()) return condition();
    app_->tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Ticks without sleeping, so only app time passes: 120 default frames are 2 s.
void SignInDevice::run_frames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) app_->tick(dt);
}

// Unlike at(), a missing node is just false and does not fail the test.
bool SignInDevice::shown(const std::string& path) const {
  const engine::Node* node = app_->find("UI Root/Camera/" + path);
  return node != nullptr && node->active_in_hierarchy();
}

bool SignInDevice::logged(const std::string& line) const {
  for (const auto& entry : app_->recent_log()) {
    // Matches part of an entry, so an empty `line` is found as soon as the log has one entry.
    if (entry.find(line) != std::string::npos) return true;
  }
  return false;
}

}  // namespace signin_test

/*
 * Runs a client app against account servers on the local machine, so that tests can register, log
 * in and reach the menu as a player does. SetUp starts the auth service and the backend, and
 * start_device then builds an app whose net services point at them. A test that needs rooms or
 * chat calls start_rooms before start_device. Nodes are reached by path through tap, type and
 * text, while pump_until lets frames pass until a reply has taken effect. The servers share one
 * folder, from which sent codes and the backend's log are read back.
 */
#include "tests/app/contest/accounts/AccountsDevice.h"

#include <chrono>
#include <thread>

#include "app/platform/engine/Node.h"
#include "app/platform/net/HttpClient.h"
#include "app/platform/net/IoThread.h"
#include "app/platform/net/NetAuth.h"
#include "app/platform/net/NetChat.h"
#include "app/platform/net/NetFacebook.h"
#include "app/platform/net/NetGoogle.h"
#include "app/platform/net/NetRoomService.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/SplashScene.h"
#include "common/Files.h"
#include "protocol/rooms/Messages.h"
#include "server/auth/FileCodeSender.h"
#include "tests/support/TestApp.h"

namespace accounts_test {

namespace {

// Real time, not virtual: the longest that pump_until waits for a server's answer.
constexpr auto kPatience = std::chrono::seconds(15);

}  // namespace

void AccountsDevice::SetUp() {
  folder_ = testing_support::fresh_folder_for_this_test();
  auth::AuthSettings settings;
  // Port 0 lets the system pick a free port; start() returns the one it got, and the address is
  // built from that.
  settings.port = 0;
  settings.data_dir = folder_;
  // Google and Facebook sign-ins are answered with these fixed identities, so no outside service
  // is needed.
  settings.google_identity = auth::TestIdentity::parse("g-7,Ana Lima,ana@example.com").value();
  settings.facebook_identity = auth::TestIdentity::parse("4242,Bea Costa,bea@example.com").value();
  auto opened = auth::AuthService::open(settings);
  ASSERT_TRUE(opened) << opened.error();
  auth_ = std::move(opened).value();
  const auto port = auth_->start();
  ASSERT_TRUE(port) << port.error();
  auth_url_ = "http://127.0.0.1:" + std::to_string(*port);
  // The cheapest argon2id the program takes: these cases are about the client.
  backend_ = game_test::ServerProcess::start(folder_, {"--password-hash-memory-kib", "8", "--password-hash-passes", "1"},
                                             "backend");
  ASSERT_TRUE(backend_);
}

void AccountsDevice::TearDown() {
  // The device goes first, so its clients are gone before the service they talk to stops. The
  // service may be missing if SetUp failed early.
  device_.reset();
  if (auth_) auth_->stop();
}

void AccountsDevice::start_rooms() {
  rooms_ = game_test::ServerProcess::start(folder_, {}, "rooms");
  ASSERT_TRUE(rooms_);
}

// Replaces the device of an earlier call, so references to that one end here. The caller picks the
// folder and can thus return to the same stored data or begin with none.
engine::App& AccountsDevice::start_device(const std::filesystem::path& folder) {
  // The old app is destroyed before the new one is made, so two apps never use the same folder at
  // once.
  device_.reset();
  device_ = testing_support::make_app(folder, 5);
  auto& services = device_->services();
  engine::MainThreadQueue& frame_loop = device_->main_queue();
  // Replies are posted to the app's main queue and not handled where they arrive, so they reach
  // the scenes on the app's own loop.
  services.http = std::make_unique<net::HttpClient>([&frame_loop](std::function<void()> job) { frame_loop.post(std::move(job)); });
  // The three sign-in clients are built on the HTTP client, which therefore has to be in place
  // before them.
  services.auth = std::make_unique<net::NetAuth>(*services.http, auth_url_);
  services.google = std::make_unique<net::NetGoogle>(*services.http, auth_url_);
  services.facebook = std::make_unique<net::NetFacebook>(*services.http, auth_url_);
  if (rooms_) {
    // Rooms and chat share one network thread, and the shared pointer keeps it for as long as
    // either needs it.
    const auto io = std::make_shared<net::IoThread>();
    const auto deliver = [&frame_loop](std::function<void()> job) { frame_loop.post(std::move(job)); };
    const std::string base = "ws://127.0.0.1:" + std::to_string(rooms_->port());
    services.rooms = std::make_unique<net::NetRoomService>(base + std::string(protocol::rooms::kRoomsPath), io, deliver);
    services.chat = std::make_unique<net::NetChat>(base + std::string(protocol::rooms::kChatPath), io, deliver);
  }
  scenes::register_scenes(*device_, {}, "http://127.0.0.1:" + std::to_string(backend_->port()) + "/admin/index.php?");
  // The first scene is loaded only after every service is set, and one frame runs before the test
  // sees the device.
  EXPECT_TRUE(device_->scenes().load_now(scenes::kSplashScene));
  device_->tick(1.0 / 30);
  return *device_;
}

// Tries the login scene and then the menu, so tests use one short path in both: "LoginForm/Email"
// is looked up as "LoginScene/Camera/LoginForm/Email" first. Gives null when neither has it.
engine::Node* AccountsDevice::at(const std::string& path) const {
  for (const char* camera : {"LoginScene/Camera/", "Menu/Camera/"}) {
    if (auto* node = device_->find(camera + path)) return node;
  }
  return nullptr;
}

// A node that does not exist counts as not shown, so waiting for something to vanish also ends
// when its scene is gone.
bool AccountsDevice::shown(const std::string& path) const {
  const auto* node = at(path);
  return node != nullptr && node->active_in_hierarchy();
}

// A missing button marks the test as failed and returns false, without stopping the test.
bool AccountsDevice::tap(const std::string& path) {
  engine::App::Scope scope(*device_);
  auto* node = at(path);
  auto* button = node != nullptr ? node->get_component<ui::Button>() : nullptr;
  EXPECT_NE(button, nullptr) << path;
  return button != nullptr && button->click();
}

void AccountsDevice::type(const std::string& path, const std::string& text) {
  engine::App::Scope scope(*device_);
  auto* node = at(path);
  auto* input = node != nullptr ? node->get_component<ui::Input>() : nullptr;
  // The ASSERT leaves only this function: the calling test is marked as failed but goes on.
  ASSERT_NE(input, nullptr) << path;
  input->set_text(text);
}

std::string AccountsDevice::text(const std::string& path) const {
  const auto* node = at(path);
  const auto* label = node != nullptr ? node->get_component<ui::Label>() : nullptr;
  // An empty result can mean an empty label or no label at that path.
  return label != nullptr ? label->text : std::string();
}

// The condition is tried before the first frame, so one that already holds costs nothing. Running
// out of time only returns false, so the caller has to check the result.
bool AccountsDevice::pump_until(const std::function<bool()>& condition) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    device_->tick(1.0 / 30);
    // The servers work in real time, so each frame leaves them a short pause. The app's clock
    // moves about 33 ms per frame and can run well ahead of the wall clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void AccountsDevice::run_seconds(double seconds) {
  // Part frames are dropped: 0.5 s gives 15 frames, and 0.05 s gives one. There is no pause here,
  // so this is no way to wait for a server.
  for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) device_->tick(1.0 / 30);
}

bool AccountsDevice::in_menu() const { return device_->scenes().active() == "MenuScene"; }

bool AccountsDevice::logged(const std::string& line) const {
  for (const auto& entry : device_->recent_log()) {
    // A part of an entry is enough for a match.
    if (entry.find(line) != std::string::npos) return true;
  }
  return false;
}

bool AccountsDevice::register_and_log_in(const std::string& name, const std::string& email, const std::string& password) {
  if (!pump_until([this] { return !shown("LoadingBar"); })) return false;
  // The introduction does not have to appear, so it is passed only when it is there.
  if (shown("Intro")) {
    tap("Intro/Continue");
    if (!pump_until([this] { return !shown("Intro"); })) return false;
  }
  tap("Choices/RegisterButton");
  type("SignUp/UserName", name);
  type("SignUp/Email", email);
  type("SignUp/Password", password);
  type("SignUp/ConfirmPassword", password);
  type("SignUp/Mobile", "9876543210");
  tap("SignUp/Register");
  // A successful registration leads to the login form and not to the menu, so the same email and
  // password are typed again there.
  if (!pump_until([this] { return shown("LoginForm"); })) return false;
  type("LoginForm/Email", email);
  type("LoginForm/Password", password);
  tap("LoginForm/LogIn");
  if (!pump_until([this] { return in_menu(); })) return false;
  run_seconds(0.5);  // the menu's first frames
  return true;
}

std::string AccountsDevice::sent_code(const std::string& number) const {
  // Gives an empty string when no code has been sent to the number.
  return auth::FileCodeSender::last_code(folder_ / "auth" / "sent-codes.txt", number).value_or("");
}

std::string AccountsDevice::backend_log() const { return ludo::read_file(folder_ / "server.log").value_or(""); }

}  // namespace accounts_test

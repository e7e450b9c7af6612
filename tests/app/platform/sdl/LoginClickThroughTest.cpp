// The app's start clicked through in a real window against the real `ludo-server backend`: the
// splash and the loading bar, the introduction, registration and login typed on the keyboard,
// the contest player's menu; then a restart, where the loading bar signs the player in by itself.

#include <chrono>
#include <thread>

#include "app/contest/GameManager.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "tests/app/platform/sdl/WindowDriver.h"
#include "tests/server/socket_game/accounts/ServerProcess.h"
#include "tests/support/TestApp.h"

namespace {

struct LoginClickThroughTest : sdl_test::WindowDriver {
  void SetUp() override {
    folder = testing_support::fresh_folder("sdl-login-click-through");
    backend = game_test::ServerProcess::start(folder / "server",
                                              {"--password-hash-memory-kib", "8", "--password-hash-passes", "1"}, "backend");
    ASSERT_TRUE(backend);
    base = "http://127.0.0.1:" + std::to_string(backend->port()) + "/admin/index.php?";
  }

  engine::Node* at(const std::string& path) const { return device->find("LoginScene/Camera/" + path); }
  bool showing(const std::string& path) const {
    const auto* node = at(path);
    return node != nullptr && node->active_in_hierarchy();
  }
  // Frames until `done` holds, the backend's answers given real time to come; false after a while.
  bool frames_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void click_and_type(const std::string& input, const std::string& text) {
    ASSERT_NE(at(input), nullptr) << input;
    click(*at(input));
    type_text(text);
  }
  bool contest_menu_shows() const {
    const auto* menu = device->find("Menu/Camera/ContestMenu");
    return device->scenes().active() == "MenuScene" && menu != nullptr && menu->active_in_hierarchy();
  }
  std::string menu_name() const {
    return device->find("Menu/Camera/ContestMenu/MenuCanvas/PlayerName")->get_component<ui::Label>()->text;
  }

  std::filesystem::path folder;
  std::unique_ptr<game_test::ServerProcess> backend;
  std::string base;
};

TEST_F(LoginClickThroughTest, RegisterLogInAndComeBackSignedInByTheLoadingBar) {
  open_start(folder / "device", base);
  ASSERT_TRUE(frames_until([this] { return device->scenes().active() == "LoginScene"; }));
  ASSERT_TRUE(showing("LoadingBar"));
  snapshot("login_loading_bar");
  ASSERT_TRUE(frames_until([this] { return !showing("LoadingBar") && showing("Intro"); }));
  snapshot("login_introduction");
  click(*at("Intro/Continue"));
  ASSERT_TRUE(frames_until([this] { return !showing("Intro"); }));
  snapshot("login_choices");

  click(*at("Choices/RegisterButton"));
  ASSERT_TRUE(showing("SignUp"));
  click_and_type("SignUp/UserName", "Ana");
  click_and_type("SignUp/Email", "ana@example.com");
  click_and_type("SignUp/Password", "secret-pass");
  click_and_type("SignUp/ConfirmPassword", "secret-pass");
  click_and_type("SignUp/Mobile", "9876543210");
  snapshot("login_registration");
  click(*at("SignUp/Register"));
  ASSERT_TRUE(frames_until([this] { return showing("LoginForm"); }));

  click_and_type("LoginForm/Email", "ana@example.com");
  click_and_type("LoginForm/Password", "secret-pass");
  snapshot("login_form");
  click(*at("LoginForm/LogIn"));
  ASSERT_TRUE(frames_until([this] { return contest_menu_shows(); }));
  frames(5);
  EXPECT_EQ(menu_name(), "Ana");
  snapshot("login_menu");
  const std::string id = contest::GameManager::Of(*device).UserID;

  // A restart: the stored session signs the player in while the bar runs.
  open_start(folder / "device", base);
  ASSERT_TRUE(frames_until([this] { return contest_menu_shows(); }));
  frames(5);
  EXPECT_EQ(contest::GameManager::Of(*device).UserID, id);
  EXPECT_EQ(menu_name(), "Ana");
  snapshot("login_restored_menu");
}

}  // namespace

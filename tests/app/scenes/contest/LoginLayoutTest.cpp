// The contest line's start-up and sign-in screens and its part of the menu as a player meets
// them, checked the way a player looks at them (text inside its box, nothing drawn over text, no
// placeholder picture), and drawn to PNG when LUDO_SCREENS_OUT names a folder. Headless: nothing
// answers, so each screen stays as it opens.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/SplashScene.h"
#include "tests/support/GeneratedPictures.h"
#include "tests/app/scenes/contest/ScreenCheck.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/TestApp.h"

namespace {

class LoginLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), 21);
    // The web address points at this machine, so the screens' requests reach no real service.
    scenes::register_scenes(*app_, {}, "http://127.0.0.1:9/admin/index.php?");
  }
  // Advances in steps of 0.1 and may run one more than expected, because the sum is rounded: ten
  // steps add up to just under 1, so Run(1) ticks eleven times.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) app_->tick(0.1);
  }
  // Looks below the login scene's camera first and then below the menu's, so tests name a path the
  // same way in either scene.
  engine::Node& Node(const std::string& path) const {
    engine::Node* node = nullptr;
    for (const char* camera : {"LoginScene/Camera/", "Menu/Camera/"}) {
      if (node == nullptr) node = app_->find(camera + path);
    }
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  // Runs half a second after the click, so a panel it opens has had frames to settle before the
  // layout is checked.
  void Tap(const std::string& path) {
    engine::App::Scope scope(*app_);
    EXPECT_TRUE(Node(path).get_component<ui::Button>()->click()) << path;
    Run(0.5);
  }
  void Type(const std::string& path, const std::string& text) {
    engine::App::Scope scope(*app_);
    Node(path).get_component<ui::Input>()->set_text(text);
  }
  // Takes the parents into account: a node switched on inside a hidden panel counts as not shown.
  bool Shown(const std::string& path) const { return Node(path).active_in_hierarchy(); }
  void ExpectClean(const std::string& screen) const { contest_screens::expect_clean(*app_, pictures_, screen); }

  // The login scene after the splash, its bar run out, on the sign-in choices.
  void OpenChoices() {
    // A failed ASSERT in this helper returns from the helper alone; the calling test carries on.
    ASSERT_TRUE(app_->scenes().load_now(scenes::kSplashScene));
    Run(3);
    ASSERT_EQ(app_->scenes().active(), "LoginScene");
    Tap("Intro/Continue");
    Run(6);
    ASSERT_TRUE(Shown("Choices"));
    ASSERT_FALSE(Shown("Intro"));
  }

  layout_audit::PictureExists pictures_ = testing_support::generated_pictures();
  std::unique_ptr<engine::App> app_;
};

TEST_F(LoginLayoutTest, TheSplashTheLoadingBarAndTheIntroduction) {
  ASSERT_TRUE(app_->scenes().load_now(scenes::kSplashScene));
  ExpectClean("splash");
  // Single frames, not a long Run, so that the loading bar is still up when it is looked at.
  app_->tick(0.1);
  app_->tick(0.1);
  ASSERT_EQ(app_->scenes().active(), "LoginScene");
  Run(0.3);
  ASSERT_TRUE(Shown("LoadingBar"));
  ExpectClean("loading bar");
  Run(6);
  EXPECT_FALSE(Shown("LoadingBar"));
  EXPECT_TRUE(Shown("Intro")) << "a first start shows the introduction";
  ExpectClean("introduction");
}

TEST_F(LoginLayoutTest, TheSignInChoicesAndTheirForms) {
  OpenChoices();
  ExpectClean("sign-in choices");
  Tap("Choices/RegisterButton");
  ExpectClean("registration");
  Type("SignUp/UserName", "Ana");
  Type("SignUp/Password", "1234567");
  // Sent with just a name and a password typed; the form must stay and show its error.
  Tap("SignUp/Register");
  ASSERT_TRUE(Shown("SignUp/ErrorText"));
  ExpectClean("registration error");
  Tap("SignUp/Close");
  Tap("Choices/LogInButton");
  ExpectClean("login");
  Type("LoginForm/Email", "ana@example.com");
  Type("LoginForm/Password", "secret-pass");
  // No server reply will raise this banner here, so it is switched on by hand to have its layout
  // checked.
  Node("LoginForm/LoginErrMSG").set_active(true);
  ExpectClean("login error banner");
  Tap("LoginForm/LogIn");
  // With nothing answering, the wait outlasts Tap's half second and can be checked as a screen of
  // its own.
  EXPECT_TRUE(Shown("Loading"));
  ExpectClean("signing in");
}

TEST_F(LoginLayoutTest, ThePhoneRouteAndTheExitQuestion) {
  OpenChoices();
  Tap("Choices/PhoneButton");
  ExpectClean("phone number");
  Type("PhoneLogin/EnterPhoneNumber/Number", "9876543210");
  Tap("PhoneLogin/EnterPhoneNumber/SendCode");
  Run(1);
  ASSERT_TRUE(Shown("PhoneLogin/EnterPassword")) << "the headless sign-in service sends a code at once";
  ExpectClean("phone code");
  Tap("PhoneLogin/EnterPassword/SignIn");
  ExpectClean("phone busy");
  Tap("PhoneLogin/Close");
  // The key is only noted here; the frames run next act on it. The phone form was closed before,
  // so the question comes up over the choices.
  app_->input().press(engine::Key::Escape);
  Run(0.3);
  ASSERT_TRUE(Shown("ExitPanel"));
  ExpectClean("exit question");
}

TEST_F(LoginLayoutTest, TheHiddenFormsForCheckingTheSignInServices) {
  OpenChoices();
  // Each Tap runs half a second, so the five taps must still count together when spread out that
  // far.
  for (int taps = 0; taps < 5; ++taps) Tap("Choices/TitleTaps");
  ASSERT_TRUE(Shown("GoogleTokens"));
  // A long text without spaces cannot wrap between words, which makes it a hard case for the
  // field's layout.
  Type("GoogleTokens/IdToken", "eyJhbGciOiJFZERTQSJ9.eyJzdWIiOiJhbmEifQ.c2ln");
  Tap("GoogleTokens/SignIn");
  ExpectClean("google tokens");
}

TEST_F(LoginLayoutTest, TheContestPlayersMenuItsTablesAndPrompts) {
  auto& session = contest::GameManager::Of(*app_);
  // Filled in before the menu loads, standing in for a sign-in.
  session.UserID = "123456";
  session.nameMy = "Ana Lima";
  session.Balance = "20000";
  session.avatarMy = "avatar_3";
  // Stored before the load, so the menu finds eight games already played when it starts.
  app_->prefs().set_int("GamesPlayed", 8);
  ASSERT_TRUE(app_->scenes().load_now("MenuScene"));
  Run(1);
  ASSERT_TRUE(Shown("ContestMenu"));
  ASSERT_TRUE(Shown("ContestMenu/RateWindow")) << "the eighth game brings the rating prompt";
  ExpectClean("rating prompt");
  Tap("ContestMenu/RateWindow/Later");
  ExpectClean("contest menu");
  Tap("ContestMenu/MenuCanvas/ChooseTable");
  ExpectClean("table choice");
  Tap("ContestMenu/TablesCanvas/VsComputer");
  ExpectClean("variant choice");
  // Closed in the reverse of the order they were opened, back to the menu that holds the sign-out
  // button.
  Tap("ContestMenu/GameConfiguration/Close");
  Tap("ContestMenu/TablesCanvas/Back");
  Tap("ContestMenu/MenuCanvas/SignOut");
  ExpectClean("signing out");
}

TEST_F(LoginLayoutTest, TheNoNetworkCoverOverTheContestMenu) {
  contest::GameManager::Of(*app_).UserID = "123456";
  // The cast is unchecked and relies on the test app being built with the headless device. The
  // network is cut before the load, so the menu starts without it.
  static_cast<headless::HeadlessDevice&>(*app_->services().device).reachable = false;
  ASSERT_TRUE(app_->scenes().load_now("MenuScene"));
  Run(1.5);
  ASSERT_TRUE(Shown("ContestMenu/NoInternet"));
  ExpectClean("no network");
  static_cast<headless::HeadlessDevice&>(*app_->services().device).reachable = true;
  // The menu is not reloaded: it has to notice the network's return by itself within this time.
  Run(1.5);
  EXPECT_FALSE(Shown("ContestMenu/NoInternet"));
}

TEST_F(LoginLayoutTest, OfflinePlayOpensTheContestTableWithoutTheCloud) {
  auto& session = contest::GameManager::Of(*app_);
  session.UserID = "123456";
  ASSERT_TRUE(app_->scenes().load_now("MenuScene"));
  Run(0.5);
  Tap("ContestMenu/MenuCanvas/PlayOffline");
  // Tap has already run the frames the scene change needs.
  EXPECT_EQ(app_->scenes().active(), "GameScene");
  EXPECT_TRUE(session.offline);
  EXPECT_TRUE(session.roomOwner);
}

}  // namespace

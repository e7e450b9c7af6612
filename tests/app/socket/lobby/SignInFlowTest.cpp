// Devices signing in for real: the sign-in service and the game server started in this process,
// the app's own HTTP and Socket.IO clients, the menu's sign-in panels tapped like a player would.
#include <gtest/gtest.h>

#include "app/socket/lobby/AccountProofs.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/SocialLoginManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "server/auth/AuthService.h"
#include "server/auth/FileCodeSender.h"
#include "tests/app/socket/lobby/SignInDevice.h"
#include "tests/online/LocalGameService.h"
#include "tests/support/TestApp.h"

namespace signin_test {
namespace {

// Used for typing the number, for finding its code in the sent-codes file and as the expected user
// name.
constexpr char kNumber[] = "+4915112345678";

// Runs both servers on one data folder. The sign-in service starts first, because the game server
// looks there for the key that service publishes.
class SignInFlow : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::fresh_folder("signin-servers");
    auth::AuthSettings auth;
    // Port 0 lets the system pick a free one; start() returns the port that goes into auth_url_.
    auth.port = 0;
    auth.data_dir = folder_;
    // Fixes the identity that a Google sign-in yields, so the Google test knows which user name to
    // expect.
    auth.google_identity = auth::TestIdentity::parse("g-1,Ana Lima,ana@example.com").value();
    auto opened_auth = auth::AuthService::open(auth);
    ASSERT_TRUE(opened_auth) << opened_auth.error();
    auth_ = std::move(opened_auth).value();
    const auto auth_port = auth_->start();
    ASSERT_TRUE(auth_port) << auth_port.error();
    auth_url_ = "http://127.0.0.1:" + std::to_string(*auth_port);
    // The game server finds the published public key in the shared data folder.
    socket_game::GameSettings game;
    game.data_dir = folder_;
    const auto started = game_.start(game);
    ASSERT_TRUE(started) << started.error();
  }

  void TearDown() override {
    game_.stop();
    // auth_ is still null when SetUp failed before the service was opened.
    if (auth_) auth_->stop();
  }

  // The folder stands for the phone's storage: reusing one is a restart of the same device, a
  // fresh one is another phone.
  std::unique_ptr<SignInDevice> device(const std::filesystem::path& folder) {
    return std::make_unique<SignInDevice>(folder, DeviceOptions{.game_port = game_.port, .auth_url = auth_url_});
  }
  // Reads the code from the file the sign-in service writes instead of from a text message; empty
  // when none was sent to the number.
  std::string sent_code() const {
    return auth::FileCodeSender::last_code(folder_ / "auth" / "sent-codes.txt", kNumber).value_or("");
  }
  bool connected(SignInDevice& d) {
    return d.pump_until([&] { return d.app().instances().get<offlineplay::SocketManager>()->GetSocketClient()->is_connected(); });
  }

  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  void sign_in_by_phone(SignInDevice& d) {
    ASSERT_TRUE(d.tap("LoginPanel/PhoneButton"));
    EXPECT_TRUE(d.shown("LoginPanel/PhoneLoginPanel/PhoneNumberPanel"));
    d.type("LoginPanel/PhoneLoginPanel/PhoneNumberPanel/Input_phone", kNumber);
    ASSERT_TRUE(d.tap("LoginPanel/PhoneLoginPanel/PhoneNumberPanel/SendCode"));
    auto& social = *d.at("LoginPanel")->get_component<offlineplay::SocialLoginManager>();
    // The verification id shows that the service has answered the request. Only then is the code
    // read, since it may not be in the file before.
    ASSERT_TRUE(d.pump_until([&] { return !social.verificationId.empty(); }));
    EXPECT_EQ(social.MyText->text, "SMS Has been sent ");
    d.type("LoginPanel/PhoneLoginPanel/VerifyCodePanel/Input_Code", sent_code());
    ASSERT_TRUE(d.tap("LoginPanel/PhoneLoginPanel/VerifyCodePanel/Verify"));
    ASSERT_TRUE(d.pump_until([&] { return d.session().isLogin; }));
  }

  std::filesystem::path folder_;
  std::unique_ptr<auth::AuthService> auth_;
  online_test::LocalGameService game_;
  std::string auth_url_;
};

TEST_F(SignInFlow, AGuestSignsUpThenComesBackByTheGuestButtonWithItsSecret) {
  const auto phone_folder = testing_support::fresh_folder("guest-device");
  std::string name, id;
  {
    // The block ends this device before the next one opens the same folder, so the second start
    // relies on what was stored.
    auto d = device(phone_folder);
    ASSERT_TRUE(connected(*d));
    ASSERT_TRUE(d->tap("LoginPanel/GuestButton"));
    EXPECT_TRUE(d->shown("LoginPanel/Loading"));
    ASSERT_TRUE(d->pump_until([&] { return d->session().isLogin; }));
    name = d->session().UserName;
    id = d->session().UserID;
    EXPECT_NE(name.find("Guest"), std::string::npos) << name;
    EXPECT_EQ(d->app().prefs().get_string("GUESTNAME"), name);
    // Route 2 is the guest route, which waits for the button at the next start.
    EXPECT_EQ(d->app().prefs().get_int("LOGIN"), 2);
    // A sign-up ends on the referral screen, under the header.
    EXPECT_TRUE(d->shown("ReferralPanel"));
    EXPECT_TRUE(d->shown("ProfilePanel"));
    EXPECT_FALSE(d->shown("LoginPanel"));
    EXPECT_EQ(d->at("ProfilePanel/Header/UserName")->get_component<ui::Label>()->text, name);
    // The secret stays out of the log.
    const auto secret = offlineplay::AccountProofs(d->app().prefs()).secret_for(name);
    // Checked before the log is searched: logged() matches parts of lines, so an empty secret
    // would match any entry.
    ASSERT_EQ(secret.size(), 64U);
    EXPECT_FALSE(d->logged(secret));
  }
  auto again = device(phone_folder);
  ASSERT_TRUE(connected(*again));
  // A stored guest route does not sign in by itself.
  again->run_frames(120);
  EXPECT_FALSE(again->session().isLogin);
  EXPECT_TRUE(again->shown("LoginPanel"));
  ASSERT_TRUE(again->tap("LoginPanel/GuestButton"));
  ASSERT_TRUE(again->pump_until([&] { return again->session().isLogin; }));
  EXPECT_EQ(again->session().UserName, name);
  // The same id shows that the old account was logged into and no second guest was registered.
  EXPECT_EQ(again->session().UserID, id);
  EXPECT_EQ(again->session().Points, 1000);
  // A login ends on the home screen, whereas a sign-up ends on the referral screen.
  EXPECT_TRUE(again->shown("HomePanel"));
}

TEST_F(SignInFlow, APhoneSignsUpWithTheTextedCodeAndASecondPhoneLogsInWithTheSameNumber) {
  auto first = device(testing_support::fresh_folder("phone-1"));
  ASSERT_TRUE(connected(*first));
  ASSERT_NO_FATAL_FAILURE(sign_in_by_phone(*first));
  // A phone account takes the number itself as its user name.
  EXPECT_EQ(first->session().UserName, kNumber);
  EXPECT_EQ(first->session()._Login_Mode, offlineplay::LOGIN_MODE::phone);
  EXPECT_EQ(first->app().prefs().get_int("LOGIN"), 3);
  EXPECT_TRUE(first->shown("ReferralPanel"));
  const std::string id = first->session().UserID;
  EXPECT_FALSE(first->logged(offlineplay::AccountProofs(first->app().prefs()).token()));

  // No secret on the second phone: the sign-in token proves the account.
  auto second = device(testing_support::fresh_folder("phone-2"));
  ASSERT_TRUE(connected(*second));
  ASSERT_NO_FATAL_FAILURE(sign_in_by_phone(*second));
  // The second phone has an empty folder, so only the number links it to the account; an equal id
  // means it logged in instead of signing up again.
  EXPECT_EQ(second->session().UserID, id);
  EXPECT_TRUE(second->shown("HomePanel"));
}

TEST_F(SignInFlow, GoogleSignsInThroughItsSceneAndARestartRestoresItThere) {
  const auto folder = testing_support::fresh_folder("google-device");
  {
    auto d = device(folder);
    ASSERT_TRUE(connected(*d));
    ASSERT_TRUE(d->tap("LoginPanel/GoogleButton"));
    // The wait spans the change to "SnsLogin" and back, so the session has to be reachable in both
    // scenes. By the time the login counts, the menu must be active again.
    ASSERT_TRUE(d->pump_until([&] { return d->session().isLogin; }));
    EXPECT_EQ(d->app().scenes().active(), "MenuScene");
    EXPECT_EQ(d->session().UserName, "Ana Lima");
    EXPECT_EQ(d->session()._Login_Mode, offlineplay::LOGIN_MODE::google);
    // Route 1 is the Google route, which the restart below picks up.
    EXPECT_EQ(d->app().prefs().get_int("LOGIN"), 1);
    EXPECT_TRUE(d->shown("ReferralPanel"));
  }
  // A later start with the route stored goes through "SnsLogin" again and logs in.
  auto again = device(folder);
  // Nothing is tapped here: the stored route alone has to start the sign-in, and the home screen
  // shows that it ended as a login.
  ASSERT_TRUE(again->pump_until([&] { return again->session().isLogin; }));
  EXPECT_EQ(again->session().UserName, "Ana Lima");
  EXPECT_TRUE(again->shown("HomePanel"));
}

}  // namespace
}  // namespace signin_test

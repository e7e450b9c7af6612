// The sign-in screens' edge cases against a scripted game server that answers as a test says,
// with the headless sign-in services.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <map>
#include <mutex>

#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/LoginManager.h"
#include "app/socket/lobby/ProfileManager.h"
#include "app/socket/lobby/SaveDataManager.h"
#include "app/socket/lobby/SocialLoginManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "common/JsonRules.h"
#include "server/transport/socketio/Server.h"
#include "tests/app/socket/lobby/SignInDevice.h"
#include "tests/interop/RecordingHandler.h"
#include "tests/support/TestApp.h"

namespace signin_test {
namespace {

namespace json = boost::json;

// Holds one scripted server and at most one device at a time. A test sets its answers, opens the
// device, acts on the panels and then compares the recorded requests.
class SignInEdges : public testing::Test {
 protected:
  void SetUp() override {
    handler_.set_event_rule([this](const interop::RecordingHandler::Event& event) {
      std::lock_guard lock(mutex_);
      // Answers are looked up by event name. A request without a scripted answer is still recorded
      // but gets no reply, and scripted text has to parse as a JSON object because the result is
      // unwrapped directly.
      const auto it = answers_.find(event.name);
      if (it != answers_.end()) event.conn->emit(it->second.first, ludo::json_rules::parse_object(it->second.second).value());
    });
    server_ = std::make_unique<transport::socketio::Server>(transport::socketio::ServerConfig{}, handler_);
    const auto port = server_->start();
    ASSERT_TRUE(port) << port.error();
    port_ = *port;
  }
  void TearDown() override {
    // The device goes first, so its client is gone before its server stops. The server is stopped
    // here rather than by member destruction, because answers_ and mutex_, which the event rule
    // uses, are destroyed before server_.
    device_.reset();
    if (server_) server_->stop();
  }

  // The server answers every `request` with `answer_event` carrying `json`.
  void answer(const std::string& request, const std::string& answer_event, const std::string& json) {
    std::lock_guard lock(mutex_);
    // A second call for the same request replaces the earlier answer.
    answers_[request] = {answer_event, json};
  }
  // Overrides any port in `options` with the scripted server's and returns once the socket is
  // connected, so a test can tap straight away.
  SignInDevice& open(DeviceOptions options = {}) {
    options.game_port = port_;
    device_ = std::make_unique<SignInDevice>(testing_support::fresh_folder("signin-edges"), options);
    auto& d = *device_;
    EXPECT_TRUE(d.pump_until([&] { return d.app().instances().get<offlineplay::SocketManager>()->GetSocketClient()->is_connected(); }));
    return d;
  }
  // The requests the device sent, "NAME {json}" in order, once `count` have arrived.
  std::vector<std::string> sent(std::size_t count) {
    // Counts events from the start of the test, across devices, and may return more than `count`
    // lines. Each request must carry at least one argument.
    EXPECT_TRUE(device_->pump_until([&] { return handler_.events().size() >= count; }));
    std::vector<std::string> lines;
    for (const auto& e : handler_.events()) lines.push_back(e.name + " " + json::serialize(e.args.at(0)));
    return lines;
  }
  offlineplay::LoginManager& login() { return *device_->at("LoginPanel")->get_component<offlineplay::LoginManager>(); }
  offlineplay::SocialLoginManager& social() {
    return *device_->at("LoginPanel")->get_component<offlineplay::SocialLoginManager>();
  }

  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::uint16_t port_ = 0;
  // Guards answers_, which the test body writes and the server's event rule reads.
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::string>> answers_;
  std::unique_ptr<SignInDevice> device_;
};

// Level 3 and referral_count 9 differ, so a label shows which of the two it was filled from.
constexpr char kProfile[] =
    R"({"result":"success","username":"Bob","userid":"7","photo":"","points":1500,"level":3,"referral_count":9,)"
    R"("online_multiplayer":{"played":4,"won":2},"friend_multiplayer":{"played":1,"won":0},)"
    R"("tokens_captured":{"mine":5,"opponents":6},"won_streaks":{"current":1,"best":2},"referral_code":"ABC"})";

TEST_F(SignInEdges, ANameWithoutGuestIsNotKeptAsTheGuestNameAndTheSignUpOpensTheReferralScreen) {
  answer("REQ_REGISTER", "GET_REGISTER_RESULT",
         R"({"result":"success","username":"Bob","userid":"7","points":1000,"referral_code":"ABC","secret":"s3"})");
  auto& d = open();
  ASSERT_TRUE(d.tap("LoginPanel/GuestButton"));
  ASSERT_TRUE(d.pump_until([&] { return d.session().isLogin; }));
  // A new guest sends an empty name and sign type. The name "Bob" comes from the server's answer,
  // and because it lacks "Guest" it is stored under USERNAME but not under GUESTNAME.
  EXPECT_EQ(sent(1).front(), R"(REQ_REGISTER {"signtype":"","username":""})");
  EXPECT_EQ(d.app().prefs().get_string("USERNAME"), "Bob");
  EXPECT_FALSE(d.app().prefs().has("GUESTNAME"));
  EXPECT_TRUE(d.shown("ReferralPanel"));
  EXPECT_FALSE(d.shown("HomePanel"));
}

TEST_F(SignInEdges, ALoginErrorKeepsTheBusyIndicatorAndTheGuestEntersAsPlayer1TenSecondsLater) {
  // A "failure" here leads to REQ_LOGIN, as for a name that is already registered; a "success"
  // leads to REQ_REGISTER, as in the Facebook test below.
  answer("REQ_VALID_NAME", "REQ_VALID_NAME_RESULT", R"({"result":"failure"})");
  answer("REQ_LOGIN", "GET_LOGIN_RESULT", R"({"result":"failure","message":"wrong secret"})");
  auto& d = open();
  // The stored name makes the guest button check that name instead of signing up, and the secret
  // filed under the same name goes into the login request.
  d.app().prefs().set_string("GUESTNAME", "Guest123456");
  d.app().prefs().set_string("SECRET:Guest123456", "kept-secret");
  ASSERT_TRUE(d.tap("LoginPanel/GuestButton"));
  const auto lines = sent(2);
  EXPECT_EQ(lines[0], R"(REQ_VALID_NAME {"name":"Guest123456"})");
  EXPECT_EQ(lines[1], R"(REQ_LOGIN {"username":"Guest123456","secret":"kept-secret"})");
  ASSERT_TRUE(d.pump_until([&] { return d.logged("login error"); }));
  EXPECT_TRUE(d.shown("LoginPanel/Loading"));
  // The secret travels in the request above but must not show up in the log, even after an error.
  EXPECT_FALSE(d.logged("kept-secret"));
  // 100 frames of 0.1 s make the 10 s after which the guest is let in as "Player1", without
  // waiting in real time.
  d.run_frames(100, 0.1);
  EXPECT_TRUE(d.session().isLogin);
  EXPECT_EQ(d.session().UserName, "Player1");
  EXPECT_TRUE(d.shown("HomePanel"));
}

TEST_F(SignInEdges, StoredRoutesRestoreAsTheyShould) {
  struct Case {
    const char* what;
    // The number stored under LOGIN: 0 is Facebook, 2 guest and 3 phone.
    int route;
    const char* first_request;  // nullptr: nothing is sent
  };
  const Case cases[] = {
      {"guest waits for the button", 2, nullptr},
      {"facebook checks the name after a second", 0, R"(REQ_VALID_NAME {"name":"Stored"})"},
      {"phone checks the name after a second", 3, R"(REQ_VALID_NAME {"name":"Stored"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's device before open() builds the next, since the assignment there
    // would otherwise keep both alive for a while.
    device_.reset();
    // The recorder is shared by all cases and keeps growing, so events[before] is the first
    // request of this case.
    const std::size_t before = handler_.events().size();
    auto& d = open();
    d.app().prefs().set_string("USERNAME", "Stored");
    d.app().prefs().set_int("LOGIN", c.route);
    // The stored values count from the next start of the menu.
    ASSERT_TRUE(d.app().scenes().load_now("MenuScene"));
    // 90 frames of 1/60 s are 1.5 s, enough to pass the one-second delay of the Facebook and phone
    // routes.
    d.run_frames(90);
    const auto events = handler_.events();
    if (c.first_request == nullptr) {
      EXPECT_EQ(events.size(), before);
      EXPECT_TRUE(d.logged("nothing"));
    } else {
      ASSERT_TRUE(d.pump_until([&] { return handler_.events().size() > before; }));
      const auto e = handler_.events()[before];
      EXPECT_EQ(e.name + " " + json::serialize(e.args.at(0)), c.first_request);
      EXPECT_TRUE(d.shown("LoginPanel/Loading"));
    }
  }
}

TEST_F(SignInEdges, AnotherGameVersionQuitsAsTheLoginScreenIsMade) {
  // Built directly instead of through open(), which expects a connection, while pump_until gives
  // up as soon as a quit is requested. The quit is already visible when the constructor returns.
  SignInDevice older(testing_support::fresh_folder("signin-version"),
                     {.game_port = port_, .auth_url = "", .game_version = "1.1"});
  EXPECT_TRUE(older.app().quit_requested());
  SignInDevice current(testing_support::fresh_folder("signin-version"), {.game_port = port_, .auth_url = "", .game_version = "1.2"});
  EXPECT_FALSE(current.app().quit_requested());
}

TEST_F(SignInEdges, PhoneNumbersWithoutPlusAreIgnoredAndAnAutomaticVerificationDoesNotSignIn) {
  auto& d = open();
  auto& auth = headless::auth(d.app());
  // The panel's methods are called directly here, not through tap(), so the test has to hold the
  // app's scope itself.
  engine::App::Scope scope(d.app());
  social().OpenPhoneLogin();
  // Neither an empty number nor one without the leading plus reaches the auth service, and the
  // number panel stays open.
  for (const char* number : {"", "4915112345678"}) social().LoginPhone(number);
  EXPECT_TRUE(auth.phone_requests.empty());
  EXPECT_TRUE(d.shown("LoginPanel/PhoneLoginPanel/PhoneNumberPanel"));
  // Has to be set before LoginPhone, because the headless service answers within that call: the
  // checks below run without a tick in between.
  auth.after_code_sent = headless::HeadlessAuth::AfterCodeSent::auto_verified;
  social().LoginPhone("+4915112345678");
  EXPECT_EQ(auth.phone_requests.at(0).timeout_ms, 60000U);
  // Two messages joined in one label: "SMS Has been sent " with its trailing space, then the
  // completion text. The spelling must match the app's exactly.
  EXPECT_EQ(social().MyText->text, "SMS Has been sent verfication completed");
  EXPECT_TRUE(d.shown("LoginPanel/PhoneLoginPanel/VerifyCodePanel"));
  // Two seconds of app time in which an automatic sign-in would have sent a request; the server
  // must have seen none.
  d.run_frames(120);
  EXPECT_TRUE(handler_.events().empty());
  social().CloseVerifyWindow();
  EXPECT_TRUE(d.shown("LoginPanel/PhoneLoginPanel/PhoneNumberPanel"));
}

TEST_F(SignInEdges, FacebookHandsTheNameAndTokenOverOnTheFrameLoop) {
  answer("REQ_VALID_NAME", "REQ_VALID_NAME_RESULT", R"({"result":"success"})");
  auto& d = open();
  headless::facebook(d.app()).identity = services::FacebookUser{"fb-access", "fb-1", "Cleo", "", {}};
  // Keyed by the Facebook access token. The auth service exchanges "fb-access" for "signed-token",
  // and it is the latter that the registration must carry.
  headless::auth(d.app()).credential_users["fb-access"] = {"facebook:fb-1", "signed-token", "Cleo", "c@x", ""};
  ASSERT_TRUE(d.tap("LoginPanel/FacebookButton"));
  const auto lines = sent(2);
  EXPECT_EQ(lines[0], R"(REQ_VALID_NAME {"name":"Cleo"})");
  EXPECT_EQ(lines[1], R"(REQ_REGISTER {"signtype":"facebook","username":"Cleo","token":"signed-token"})");
  // The same route number that StoredRoutesRestoreAsTheyShould restores as Facebook.
  EXPECT_EQ(d.app().prefs().get_int("LOGIN"), 0);
  EXPECT_TRUE(d.logged("User signed in successfully: Cleo (facebook:fb-1)"));
  EXPECT_FALSE(d.logged("signed-token"));
}

TEST_F(SignInEdges, TheProfileScreensShowTheReferralCountAsLevelAndTheCoinsCountUpIn08s) {
  answer("REQ_VALID_NAME", "REQ_VALID_NAME_RESULT", R"({"result":"failure"})");
  answer("REQ_LOGIN", "GET_LOGIN_RESULT", kProfile);
  auto& d = open();
  d.app().prefs().set_string("GUESTNAME", "Bob");
  ASSERT_TRUE(d.tap("LoginPanel/GuestButton"));
  ASSERT_TRUE(d.pump_until([&] { return d.session().isLogin; }));
  EXPECT_EQ(d.at("ProfilePanel/Header/Level/Value")->get_component<ui::Label>()->text, "Level 3");
  EXPECT_EQ(d.at("ProfilePanel/Header/Coins/Value")->get_component<ui::Label>()->text, "1,500");
  d.menu().On_MyProfile();
  d.run_frames(2);
  const auto label = [&](const char* name) { return d.at(std::string("MYProfilePanel/") + name)->get_component<ui::Label>()->text; };
  // The own profile fills "Level" from referral_count, 9, while the header above shows the real
  // level, 3.
  EXPECT_EQ(label("Level"), "9");
  EXPECT_EQ(label("Online_played"), "4");
  EXPECT_EQ(label("Winstreaks_best"), "2");

  auto& header = *d.at("ProfilePanel")->get_component<offlineplay::ProfileManager>();
  // Taken just before counting, so that only the vibration caused by the count is measured.
  const int vibrations = headless::device(d.app()).vibrations;
  {
    engine::App::Scope scope(d.app());
    // The first argument is the amount the label ends on, one million.
    header.Counting(1'000'000, 0);
  }
  // Seven frames reach 0.7 s, short of the 0.8 s count, so the final amount must not show yet.
  // Three more reach 1.0 s, when the amount, one vibration and the coin effect are due.
  d.run_frames(7, 0.1);
  EXPECT_NE(d.at("ProfilePanel/Header/Coins/Value")->get_component<ui::Label>()->text, "1,000,000");
  d.run_frames(3, 0.1);
  EXPECT_EQ(d.at("ProfilePanel/Header/Coins/Value")->get_component<ui::Label>()->text, "1,000,000");
  EXPECT_EQ(headless::device(d.app()).vibrations, vibrations + 1);
  EXPECT_TRUE(d.shown("ProfilePanel/Header/CoinEffect"));
  // Brings the total to 2.2 s, by which time the effect has hidden itself again.
  d.run_frames(12, 0.1);
  EXPECT_FALSE(d.shown("ProfilePanel/Header/CoinEffect"));
}

}  // namespace
}  // namespace signin_test

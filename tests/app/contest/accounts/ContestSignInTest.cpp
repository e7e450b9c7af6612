// The login scene against the real backend and sign-in service: every way in reaches the menu,
// and what the backend refuses is shown where the player looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/contest/GameManager.h"
#include "app/contest/accounts/FacebookManager.h"
#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/Preferences.h"
#include "app/platform/services/Google.h"
#include "tests/app/contest/accounts/AccountsDevice.h"
#include "tests/support/TestApp.h"

namespace accounts_test {
namespace {

using contest::StoredAccount;

// Starts each test at the sign-in choices of a device with the introduction already dismissed. The
// device lives in `folder_ / "device"`, the folder a later test searches for leaked tokens.
class ContestSignIn : public AccountsDevice {
 protected:
  void SetUp() override {
    AccountsDevice::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check a
    // device would be started against servers that may not be up.
    if (HasFatalFailure()) return;
    start_device(folder_ / "device");
    // The loading bar has to be gone before the introduction can be tapped, and the last wait asks
    // for both the choices shown and the introduction hidden, so no test taps a choice too early.
    ASSERT_TRUE(pump_until([this] { return !shown("LoadingBar"); }));
    ASSERT_TRUE(tap("Intro/Continue"));
    ASSERT_TRUE(pump_until([this] { return shown("Choices") && !shown("Intro"); }));
  }

  // Looks the session up on the current device at each call, so after another start_device() it is
  // the new device's session and not the old one's.
  contest::GameManager& session() { return contest::GameManager::Of(device()); }

  // Opens the sign-up form and fills in all its fields. The e-mail is fixed and valid, so a test
  // that wants a bad one types over it afterwards. Whether the tap succeeds is not asserted, as
  // the form may still be open from a previous call.
  void fill_sign_up(const std::string& name, const std::string& password, const std::string& confirm,
                    const std::string& mobile) {
    tap("Choices/RegisterButton");
    type("SignUp/UserName", name);
    type("SignUp/Email", "ana@example.com");
    type("SignUp/Password", password);
    type("SignUp/ConfirmPassword", confirm);
    type("SignUp/Mobile", mobile);
  }
};

// Each row mends what stopped the row before it and then fails at the next check: no name, no
// password, seven characters, no confirmation, a confirmation that differs in its last digit, no
// mobile number, nine digits. A check moved out of its place would show another row's message.
TEST_F(ContestSignIn, RegistrationChecksComeInTheirOrderBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    const char* password;
    const char* confirm;
    const char* mobile;
    const char* shown;
  };
  const Case cases[] = {
      {"", "", "", "", "Please provide UserId"},  // an empty password too: the first check speaks alone
      {"ana", "", "", "9876543210", "enter a password"},
      {"ana", "1234567", "1234567", "9876543210", "Password limit min 8 digits"},
      {"ana", "12345678", "", "9876543210", "enter a confirm password"},
      {"ana", "12345678", "12345679", "9876543210", "your password did not match"},
      {"ana", "12345678", "12345678", "", "enter a mobile number"},
      {"ana", "12345678", "12345678", "987654321", "enter a valid mobile number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    fill_sign_up(c.name, c.password, c.confirm, c.mobile);
    ASSERT_TRUE(tap("SignUp/Register"));
    // There is no pump_until here: the refusal must already be on the form when the tap returns,
    // as it needs no answer from the backend.
    EXPECT_EQ(text("SignUp/ErrorText"), c.shown);
    EXPECT_TRUE(shown("SignUp/ErrorText"));
    EXPECT_FALSE(shown("Loading"));
  }
  EXPECT_EQ(backend_log().find("registered"), std::string::npos) << "nothing reached the backend";

  // Eight characters and ten digits pass; the backend's own refusal shows in the same place.
  fill_sign_up("ana", "12345678", "12345678", "9876543210");
  // Typed after fill_sign_up(), which would put the valid address back.
  type("SignUp/Email", "not an address");
  tap("SignUp/Register");
  // The error text alone would not do as a signal, since the last row's message may still be on
  // the form; Loading must be gone as well, so that the answer is in.
  ASSERT_TRUE(pump_until([this] { return shown("SignUp/ErrorText") && !shown("Loading"); }));
  EXPECT_EQ(text("SignUp/ErrorText"), "enter a valid e-mail address");

  // Only the e-mail is typed again; the other fields still hold what fill_sign_up() entered. A
  // successful registration leads to the login form and not straight to the menu.
  type("SignUp/Email", "ana@example.com");
  tap("SignUp/Register");
  ASSERT_TRUE(pump_until([this] { return shown("LoginForm"); }));
  EXPECT_FALSE(shown("SignUp"));
}

// Registers once, then logs in twice through the same form. The failed attempt comes first, so
// that the checks on stored data after it cannot be met by an earlier success.
TEST_F(ContestSignIn, AWrongPasswordShowsTheBannerAndTheRightOneOpensTheMenuAsThatPlayer) {
  fill_sign_up("Ana", "secret-pass", "secret-pass", "9876543210");
  tap("SignUp/Register");
  ASSERT_TRUE(pump_until([this] { return shown("LoginForm"); }));
  type("LoginForm/Email", "ana@example.com");
  type("LoginForm/Password", "wrong-pass");
  tap("LoginForm/LogIn");
  ASSERT_TRUE(pump_until([this] { return shown("LoginForm/LoginErrMSG"); }));
  EXPECT_FALSE(shown("Loading"));
  // A refused login must leave nothing behind that the next start would take for a remembered
  // player.
  EXPECT_FALSE(StoredAccount(device().prefs()).remembered());

  // The e-mail stays in the form after the refusal, so only the password is replaced.
  type("LoginForm/Password", "secret-pass");
  tap("LoginForm/LogIn");
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  // Gives the menu some frames after its scene has opened, so that the name is read once it has
  // been filled in.
  run_seconds(0.5);
  EXPECT_EQ(session().nameMy, "Ana");
  EXPECT_EQ(session().key, "login");
  EXPECT_TRUE(shown("ContestMenu"));
  EXPECT_EQ(text("ContestMenu/MenuCanvas/PlayerName"), "Ana");
  EXPECT_EQ(device().prefs().get_string(StoredAccount::kUserId), session().UserID);
  EXPECT_FALSE(device().prefs().get_string(StoredAccount::kSessionToken).empty());
  // The password was typed into two sign-up fields and the login form; no line of the device's log
  // may contain it.
  for (const auto& line : device().recent_log()) EXPECT_EQ(line.find("secret-pass"), std::string::npos) << line;
}

TEST_F(ContestSignIn, AGuestGetsASixDigitIdAndASecretThatItsNextLoginMustCarry) {
  ASSERT_TRUE(tap("Choices/GuestButton"));
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  const std::string id = session().UserID;
  // Size and lower bound together rule out a leading zero: "012345" has six characters but reads
  // as 12345.
  ASSERT_EQ(id.size(), 6u) << id;
  EXPECT_GE(std::stoi(id), 100000);
  EXPECT_EQ(session().avatarMy, "avatar_1");
  EXPECT_FALSE(StoredAccount(device().prefs()).guest_secret(id).empty());

  // The same id again logs in only with the secret the first login handed out.
  StoredAccount(device().prefs()).Forget();
  // Set after Forget(), so the wrong secret is what the next login finds in the preferences.
  device().prefs().set_string(StoredAccount::kGuestSecret, "guessed");
  // Loading the scene again gives a new login form that starts with no remembered player, which is
  // why the choices come back.
  device().scenes().load("LoginScene");
  ASSERT_TRUE(pump_until([this] { return shown("Choices") && !shown("LoadingBar"); }));
  session().UserID = id;
  // Login::instance() takes no app, so the device has to be made the current one for a call that
  // comes from the test and not from a tick.
  engine::App::Scope scope(device());
  // Called directly and not through the guest button, so that the login goes out with the id put
  // in the session above.
  contest::Login::instance()->guestLogin();
  // The log line is matched as the app writes it, spelling included. It is the signal that the
  // refusal has arrived; only then does the scene check mean anything.
  ASSERT_TRUE(pump_until([this] { return logged("Resgister failed"); }));
  EXPECT_EQ(device().scenes().active(), "LoginScene");
}

// The player types ten digits and the app puts "+91" in front for the sign-in service. That is why
// the code is looked up under "+919876543210", while the preferences and the session keep
// "9876543210".
TEST_F(ContestSignIn, APhoneNumberVerifiedByItsCodeLogsInWithTheSignInServicesToken) {
  ASSERT_TRUE(tap("Choices/PhoneButton"));
  type("PhoneLogin/EnterPhoneNumber/Number", "+9876543210");
  tap("PhoneLogin/EnterPhoneNumber/SendCode");
  EXPECT_FALSE(shown("PhoneLogin/Wait")) << "a number with a '+' is refused before any request";

  type("PhoneLogin/EnterPhoneNumber/Number", "9876543210");
  tap("PhoneLogin/EnterPhoneNumber/SendCode");
  EXPECT_TRUE(shown("PhoneLogin/Wait"));
  // The code field appears only after the service has answered, so the code has been sent by the
  // time sent_code() asks for it.
  ASSERT_TRUE(pump_until([this] { return shown("PhoneLogin/EnterPassword"); }));
  EXPECT_FALSE(shown("PhoneLogin/Wait"));
  type("PhoneLogin/EnterPassword/Code", sent_code("+919876543210"));
  tap("PhoneLogin/EnterPassword/SignIn");
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  EXPECT_EQ(device().prefs().get_string(StoredAccount::kPhoneNumber), "9876543210");
  EXPECT_EQ(session().mobile, "9876543210");
}

TEST_F(ContestSignIn, GoogleAndFacebookAccountsReachTheMenuThroughTheSignInService) {
  ASSERT_TRUE(tap("Choices/GoogleButton"));
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  EXPECT_EQ(session().emaill, "ana@example.com");
  EXPECT_EQ(device().prefs().get_string(StoredAccount::kUserEmail), "ana@example.com");

  // A second folder holds no remembered account, so this device stops at the choices and does not
  // sign the Google player in again. From here on session(), tap() and the other helpers act on
  // this device.
  start_device(folder_ / "second");
  ASSERT_TRUE(pump_until([this] { return shown("Choices") && !shown("LoadingBar"); }));
  ASSERT_TRUE(tap("Choices/FacebookButton"));
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  EXPECT_EQ(session().UserID, "4242");
  EXPECT_EQ(session().nameMy, "Bea Costa");
  EXPECT_EQ(device().prefs().get_string(StoredAccount::kLoggedType), "Facebook");
}

// Four taps must leave the form closed and the fifth must open it. The form is then tried with no
// token, a forged one and a real one, and afterwards neither typed token may turn up in the log,
// nor the ID token in a stored file.
TEST_F(ContestSignIn, TheHiddenGoogleTokenFormSignsInWithTheTypedTokensAndSaysHowItWent) {
  for (int taps = 0; taps < 4; ++taps) ASSERT_TRUE(tap("Choices/TitleTaps"));
  EXPECT_FALSE(shown("GoogleTokens")) << "four taps on the title open nothing";
  ASSERT_TRUE(tap("Choices/TitleTaps"));
  ASSERT_TRUE(shown("GoogleTokens"));

  std::string idToken;
  {
    engine::App::Scope scope(device());
    // Asks the device's Google service for a genuine ID token without going through the login
    // scene. The callback writes to a local variable, which stays alive while the frames below
    // deliver the answer.
    device().services().google->sign_in({}, [&idToken](const services::GoogleSignIn& answer) { idToken = answer.account.id_token; });
  }
  ASSERT_TRUE(pump_until([&idToken] { return !idToken.empty(); }));
  // Each row expects a different message, so a wait cannot be satisfied by the message the row
  // before it left on the form.
  const struct {
    std::string id_token;
    const char* message;
  } cases[] = {{"", "Sign is canceled"}, {"forged.id.token", "Sign is faulted"}, {idToken, "Sign is successfully !"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    type("GoogleTokens/IdToken", c.id_token);
    type("GoogleTokens/AccessToken", "typed-access-token");
    ASSERT_TRUE(tap("GoogleTokens/SignIn"));
    ASSERT_TRUE(pump_until([&] { return text("GoogleTokens/Message") == c.message; }));
  }
  EXPECT_EQ(device().scenes().active(), "LoginScene") << "the form checks the sign-in service only";
  // The wait above made sure idToken is not empty. This matters for the searches below, as find()
  // with an empty string matches at position 0 of every line.
  for (const auto& line : device().recent_log()) {
    EXPECT_EQ(line.find(idToken), std::string::npos) << line;
    EXPECT_EQ(line.find("typed-access-token"), std::string::npos) << line;
  }
  // Reads whatever the device wrote below its folder, at any depth, so a token kept in a
  // preference file or a cache would be found too.
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder_ / "device")) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path());
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.find(idToken), std::string::npos) << file.path() << " keeps the ID token";
  }
}

// Writes a stored e-mail account by hand, once without a session token and once with a forged one,
// and lets a new FacebookManager run its session check on it. Neither may put the stored id into
// the session or leave the login scene.
TEST_F(ContestSignIn, AStoredEmailAccountWithoutAValidSessionSignsNobodyIn) {
  engine::App::Scope scope(device());
  device().services().facebook->initialise({});
  for (const std::string token : {"", "forged.token"}) {
    SCOPED_TRACE(token);
    device().prefs().set_string(StoredAccount::kLoggedType, "EmailAccount");
    device().prefs().set_string(StoredAccount::kUserId, "1");
    device().prefs().set_string(StoredAccount::kSessionToken, token);
    // A new node for each round, because the check belongs to a manager's start; it is destroyed
    // at the end of the round so that two managers never run side by side.
    auto& check = at("Choices")->add_child("SessionCheck");
    check.add_component<contest::FacebookManager>();
    // With the forged token the refusal can be seen in the stored id being removed. The empty
    // token gives no such signal to wait for, so that round relies on the second that runs below.
    if (!token.empty()) {
      ASSERT_TRUE(pump_until([this] { return !device().prefs().has(StoredAccount::kUserId); }));
    }
    run_seconds(1);
    EXPECT_EQ(device().scenes().active(), "LoginScene");
    EXPECT_TRUE(shown("Choices"));
    EXPECT_FALSE(shown("Loading"));
    EXPECT_NE(session().UserID, "1");
    check.destroy();
  }
  EXPECT_TRUE(logged("Error downloading: HTTP status 401")) << "the check went through the session restore";
}

}  // namespace
}  // namespace accounts_test

// The login scene's and the menu's own rules on a headless device, where nothing answers: avatar
// keys, the guest id's range, the loading bar's one end, the phone route's resend token, the
// double-press exit, the rating prompt and the sound setting.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/contest/GameManager.h"
#include "app/contest/MyGameType.h"
#include "app/contest/accounts/AvatarKey.h"
#include "app/contest/accounts/FacebookManager.h"
#include "app/contest/accounts/InitMenuScript.h"
#include "app/contest/accounts/LoadingScreen.h"
#include "app/contest/accounts/Login.h"
#include "app/contest/accounts/PhoneNumberLoginPanel.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/Node.h"
#include "app/platform/headless/HeadlessAuth.h"
#include "app/platform/headless/HeadlessFacebook.h"
#include "app/platform/headless/HeadlessRoomHub.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Sprite.h"
#include "tests/support/TestApp.h"

namespace accounts_test {
namespace {

// The table fixes the range at 0 to 21 and allows one leading zero before another digit: "07" is
// 7, but "00" and "22" have no built-in picture. A key without a number yields nullopt, which is
// also what tells a picture's address from a built-in one.
TEST(AvatarKeys, NumbersNameTheBuiltInPicturesAndEverythingElseIsDownloaded) {
  const struct {
    const char* key;
    std::optional<int> avatar;
  } cases[] = {{"0", 0}, {"7", 7}, {"07", 7}, {"01", 1}, {"21", 21}, {"10", 10}, {"22", std::nullopt},
               {"00", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt}, {"http://x/a.png", std::nullopt},
               {"avatars_1 (Sprite)", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(contest::built_in_avatar(c.key), c.avatar) << c.key;
  // The same key gave nullopt in the table; only the second argument makes the older form
  // acceptable.
  EXPECT_EQ(contest::built_in_avatar("avatars_1 (Sprite)", true), 1) << "a restored session's older key";
  EXPECT_EQ(contest::avatar_picture(7), "avatar_7");
}

// A bare app with one root node and no scene. Tests add the components they need and set their
// fields by hand, then tick. Calls made outside a tick are wrapped in an App::Scope, which makes
// this app the current one.
class Headless : public testing::Test {
 protected:
  void SetUp() override {
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), 3);
    root_ = &app_->create_root("Screen");
  }
  // A frame is 0.1 s here, so tick(15) is one and a half seconds.
  void tick(int frames = 1) { testing_support::tick_frames(*app_, frames, 0.1); }

  // Members are destroyed in reverse order of declaration, so this has to stay above app_.
  headless::HeadlessRoomHub rooms_;  // outlives the device's room service
  std::unique_ptr<engine::App> app_;
  // Owned by app_; valid for as long as the app is.
  engine::Node* root_ = nullptr;
};

// The bar grows by 0.25 a frame whatever the frame's length: 0.75 after three ticks, with the
// cover still up, and 1 in the fourth, where the end is handled at once. A quarter is exact in
// binary, so rounding cannot push the end into a fifth frame.
TEST_F(Headless, TheBarEndsInTheFrameItReachesOneAndItsEndIsHandledOnce) {
  auto& cover = root_->add_child("Cover");
  auto& bar = root_->add_component<contest::LoadingScreen>();
  bar.SignUP = &cover;
  bar.progress_Multiplier_1 = 0.25f;  // four frames: the sum is exactly 1
  bar.progress_Multiplier_2 = 1;
  tick(3);
  EXPECT_TRUE(cover.active_self());
  EXPECT_TRUE(bar.hit);
  tick();
  EXPECT_FALSE(cover.active_self()) << "no remembered player: the sign-in choices";
  EXPECT_FALSE(bar.hit);
  // The sum alone would leave 1; handling the end moves the value on to 1.1.
  EXPECT_FLOAT_EQ(bar.progress_Value, 1.1f);
  // Shown again by hand, so that a second handling of the end would give itself away by hiding it.
  cover.set_active(true);
  tick(5);
  EXPECT_TRUE(cover.active_self()) << "handled once, however many frames follow";
}

// Two hundred draws look for an id outside the range, which runs from 100000 to 999998, since the
// upper bound is excluded. Then an e-mail login with empty fields and a phone login with a short
// number must both stop before the loading panel appears.
TEST_F(Headless, GuestIdsHaveSixDigitsAndTheLoginNeedsBothFields) {
  auto& login = root_->add_component<contest::Login>();
  auto& loading = root_->add_child("Loading");
  login.loadingPanel = &loading;
  tick();
  engine::App::Scope scope(*app_);
  for (int draw = 0; draw < 200; ++draw) {
    login.GuestLogin();
    const int id = std::stoi(contest::GameManager::Of(*app_).UserID);
    ASSERT_GE(id, 100000);
    ASSERT_LT(id, 999999);
  }
  login.LOgin(1);
  EXPECT_FALSE(loading.active_self()) << "no e-mail or password: nothing is sent";
  // Nine digits, one too few. The token is passed along, so the number's length is the only thing
  // that can hold the login back.
  app_->prefs().set_string("phoneNumber", "987654321");
  login.LOgin(2, "token");
  EXPECT_FALSE(loading.active_self()) << "a phone login needs exactly ten digits";
}

// Sends the code request for several numbers in turn and reads what reached the headless sign-in
// service. The resend token belongs to a number: it goes out again with the same one and is
// dropped when the number changes.
TEST_F(Headless, TheSameNumberKeepsItsResendTokenAndAnotherDropsIt) {
  auto& phone = root_->add_component<contest::PhoneNumberLoginPanel>();
  auto& number = root_->add_child("Number").add_component<ui::Input>();
  phone.phoneNumberField = &number;
  tick();
  // The cast gives access to the list of requests that the headless service records; the interface
  // itself does not offer it.
  auto& auth = static_cast<headless::HeadlessAuth&>(*app_->services().auth);
  engine::App::Scope scope(*app_);
  for (const char* typed : {"+9876543210", "98765 43210"}) {
    number.set_text(typed);
    phone.SendMessageButton();
  }
  EXPECT_TRUE(auth.phone_requests.empty()) << "a '+' or a space is refused before any request";
  number.set_text("9876543210");
  phone.SendMessageButton();
  // The tick delivers the service's answer, which brings the resend token.
  tick();
  ASSERT_EQ(auth.phone_requests.size(), 1u);
  EXPECT_EQ(auth.phone_requests[0].phone_number, "+919876543210");
  // A copy, since the panel's own field may change with the requests that follow.
  const std::string token = phone.forceResendingToken;
  ASSERT_FALSE(token.empty());
  phone.SendMessageButton();
  tick();
  EXPECT_EQ(auth.phone_requests[1].resend_token, token);
  // Differs from the first number in its last digit only, which is enough to make it another
  // number.
  number.set_text("9876543211");
  phone.SendMessageButton();
  tick();
  EXPECT_EQ(auth.phone_requests[2].resend_token, "");
  number.set_text("");
  phone.SendMessageButton();
  tick();
  EXPECT_EQ(auth.phone_requests[3].phone_number, "+91") << "an empty number passes the digit test";
}

// The backend's avatar key ends up in two places: avatarIndex keeps it as it came, "07", while
// avatarMy holds the picture to show, "avatar_7". A key that is an address serves as both, and its
// picture is downloaded.
TEST_F(Headless, ARestoredSessionShowsItsBuiltInAvatarOrDownloadsItsPicture) {
  auto& http = static_cast<headless::HeadlessHttp&>(*app_->services().http);
  auto& session = contest::GameManager::Of(*app_);
  session.BaseUrl = "http://backend/admin/index.php?";
  app_->prefs().set_string(contest::StoredAccount::kUserId, "123456");
  app_->prefs().set_string(contest::StoredAccount::kSessionToken, "token");
  // Canned answers are found by their full address, so the keys here must match what the app puts
  // together from BaseUrl and the route.
  http.responses["http://pics/22.png"] = {200, "picture bytes"};
  auto& login = root_->add_component<contest::Login>();
  tick();
  for (const auto& [key, shown] : {std::pair{"07", "avatar_7"}, std::pair{"21", "avatar_21"},
                                   std::pair{"http://pics/22.png", "http://pics/22.png"}}) {
    SCOPED_TRACE(key);
    // Replaced in each round, as the avatar key is part of the answer. The doubled braces are
    // fmt's way of writing single ones.
    http.responses["http://backend/admin/index.php?api/user_data"] = {
        200, fmt::format(R"({{"status":"1","data":{{"user_id":"123456","name":"Ana","avatar":"{}","balance":"50"}}}})", key)};
    // Cleared so that a round cannot pass on the value the previous one left.
    session.avatarMy.clear();
    {
      engine::App::Scope scope(*app_);
      login.User_Data();
    }
    // Several frames, because the picture can be asked for only after the user data has arrived.
    tick(3);
    EXPECT_EQ(session.avatarIndex, key);
    EXPECT_EQ(session.avatarMy, shown);
    EXPECT_EQ(session.Balance, "50");
  }
  ASSERT_NE(app_->downloaded_pictures().find("http://pics/22.png"), nullptr);
  EXPECT_EQ(app_->downloaded_pictures().find("http://pics/22.png")->bytes, "picture bytes");
}

// The answer's id, 654321, has to replace the one GuestLogin() drew for itself. Finding it in the
// room service and in the stored account shows that both are fed from the backend's answer.
TEST_F(Headless, ASuccessfulLoginSignsInToTheRoomServiceWithTheIdAndToken) {
  // Put in place before the Login component exists, so that whatever the login starts already uses
  // the room service joined to rooms_.
  app_->services().rooms = std::make_unique<headless::HeadlessRoomService>(rooms_);
  auto& http = static_cast<headless::HeadlessHttp&>(*app_->services().http);
  auto& session = contest::GameManager::Of(*app_);
  session.BaseUrl = "http://backend/admin/index.php?";
  http.responses["http://backend/admin/index.php?login/social_login"] = {
      200, R"({"status":"1","message":"login successful","user_id":"654321","guest_secret":"s3","session_token":"tok"})"};
  auto& login = root_->add_component<contest::Login>();
  tick();
  {
    engine::App::Scope scope(*app_);
    login.GuestLogin();
  }
  tick(3);
  // The test does not create a CloudManager itself, so a null here means the login never got as
  // far as the room service.
  const contest::CloudManager* cloud = app_->instances().get<contest::CloudManager>();
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->CloudPlayerId, "654321");
  EXPECT_EQ(cloud->authToken, "tok");
  EXPECT_TRUE(app_->services().rooms->is_connected());
  EXPECT_EQ(app_->services().rooms->user_id(), "654321");
  contest::StoredAccount stored(app_->prefs());
  EXPECT_EQ(stored.user_id(), "654321");
  EXPECT_EQ(stored.session_token(), "tok");
}

// Facebook itself is signed in for all three rounds; only the stored login type changes. The
// manager may take the identity over only for "Facebook", while the screen is kept on in every
// round.
TEST_F(Headless, TheFacebookManagerHoldsTheScreenAwakeAndItsSessionCheckActsOnlyOnAStoredFacebookSignIn) {
  auto& facebook = static_cast<headless::HeadlessFacebook&>(*app_->services().facebook);
  facebook.initialised = true;
  facebook.identity = services::FacebookUser{.access_token = "fb-token", .user_id = "4242", .name = "Bea", .picture_url = {}, .permissions = {}};
  facebook.log_in({"public_profile"}, [](const services::FacebookLogin&) {});
  tick();
  for (const char* stored : {"", "Guest", "Facebook"}) {
    SCOPED_TRACE(stored);
    // The first round leaves the key unset, which is not the same as storing an empty string.
    if (*stored != '\0') app_->prefs().set_string(contest::StoredAccount::kLoggedType, stored);
    auto& holder = root_->add_child("Facebook");
    auto& manager = holder.add_component<contest::FacebookManager>();
    tick();
    const bool facebookStored = std::string(stored) == "Facebook";
    EXPECT_EQ(manager.LoggedIn, facebookStored);
    EXPECT_TRUE(static_cast<headless::HeadlessDevice&>(*app_->services().device).screen_kept_on);
    // The query count adds up over the rounds, so "Facebook" has to stay the last case: put first,
    // it would leave 1 where the others expect 0.
    EXPECT_EQ(facebook.profile_queries, facebookStored ? 1 : 0);
    // "local" is the id a session holds before anybody has signed in.
    EXPECT_EQ(contest::GameManager::Of(*app_).UserID, facebookStored ? "4242" : "local");
    // Removed before the next round adds its own manager; otherwise the earlier one would be there
    // as well.
    holder.destroy();
    tick();
  }
}

// With LoggedIn set, FBLogin() must leave Facebook alone and look for a table. The room service is
// therefore signed in first, and the session is given a table type and a balance for the search.
TEST_F(Headless, FacebookSignInWhileSignedInStartsAMatchSearchInstead) {
  app_->services().rooms = std::make_unique<headless::HeadlessRoomService>(rooms_);
  auto& facebook = static_cast<headless::HeadlessFacebook&>(*app_->services().facebook);
  auto& session = contest::GameManager::Of(*app_);
  session.type = contest::MyGameType::FourPlayer;
  session.Balance = "100.00";
  {
    engine::App::Scope scope(*app_);
    contest::CloudManager::Of(*app_)->CloudLogin("4242", "tok");
  }
  auto& manager = root_->add_child("Facebook").add_component<contest::FacebookManager>();
  tick();
  // Taken before the call and compared afterwards, so the check does not depend on how many logins
  // came earlier.
  const auto logins = facebook.login_permissions.size();
  // Set after the tick, because the manager's own session check finds no stored Facebook sign-in
  // and leaves it false.
  manager.LoggedIn = true;
  {
    engine::App::Scope scope(*app_);
    manager.FBLogin();
  }
  tick(3);
  EXPECT_EQ(facebook.login_permissions.size(), logins) << "no second Facebook login";
  EXPECT_TRUE(app_->services().rooms->in_room()) << "a public room was joined or made";
}

// The inputs' text stays "secret" throughout; shown_text() is what the player sees. The first
// toggle shows all three in plain text and the second masks them again, one star for each of the
// six characters.
TEST_F(Headless, ThePasswordViewSwitchesTheThreePasswordInputsTogether) {
  auto& login = root_->add_component<contest::Login>();
  ui::Input* inputs[3];
  for (int i = 0; i < 3; ++i) {
    inputs[i] = &root_->add_child("Input" + std::to_string(i)).add_component<ui::Input>();
    inputs[i]->set_content_type(ui::ContentType::Password);
    inputs[i]->set_text("secret");
  }
  login.password = inputs[0];
  login.p_pass = inputs[1];
  login.pc_pass = inputs[2];
  tick();
  engine::App::Scope scope(*app_);
  login.TogglePassView();
  for (auto* input : inputs) EXPECT_EQ(input->shown_text(), "secret");
  login.TogglePassView();
  for (auto* input : inputs) EXPECT_EQ(input->shown_text(), "******");
}

// One press followed by 1.5 s must not quit. After that two presses come 0.2 s apart, and the app
// must have asked to quit when the next 1.5 s are over.
TEST_F(Headless, TwoExitPressesWithinTheirTimeQuitAndOneDoesNothing) {
  auto& login = root_->add_component<contest::Login>();
  tick();
  engine::App::Scope scope(*app_);
  login.ExitApp();
  tick(15);
  EXPECT_FALSE(app_->quit_requested());
  login.ExitApp();
  tick(2);
  login.ExitApp();
  tick(15);
  EXPECT_TRUE(app_->quit_requested());
}

// A count of 8 or 16 opens the prompt and is moved on to 9 or 17, so opening the menu again
// without another game does not ask twice. Once rated, 16 neither prompts nor changes.
TEST_F(Headless, TheRatingPromptComesEveryEighthGameUntilRatedAndTheSoundSettingMutes) {
  const struct {
    int played;
    int rated;
    bool prompt;
    int after;
  } cases[] = {{8, 0, true, 9}, {9, 0, false, 9}, {16, 0, true, 17}, {16, 1, false, 16}, {1, 0, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    app_->prefs().set_int(contest::InitMenuScript::kGamesPlayed, c.played);
    app_->prefs().set_int(contest::InitMenuScript::kGameRated, c.rated);
    // The rated flag doubles as the sound setting to save a column: 1 must give a master volume of
    // 0, and 0 a volume of 1.
    app_->prefs().set_int(contest::InitMenuScript::kSoundsKey, c.rated);
    auto& menu = root_->add_child("Menu");
    auto& script = menu.add_component<contest::InitMenuScript>();
    script.rateWindow = &menu.add_child("Rate");
    // Hidden beforehand, so that a visible window can only be the script's doing.
    script.rateWindow->set_active(false);
    tick();
    EXPECT_EQ(script.rateWindow->active_self(), c.prompt);
    EXPECT_EQ(app_->prefs().get_int(contest::InitMenuScript::kGamesPlayed), c.after);
    EXPECT_EQ(static_cast<headless::HeadlessAudio&>(*app_->services().audio).master_volume, c.rated != 0 ? 0.0f : 1.0f)
        << "the sound setting holds every sound, not only the music";
    EXPECT_EQ(app_->prefs().get_int("FirstLoad"), 1);
    menu.destroy();
    tick();
  }
}

}  // namespace
}  // namespace accounts_test

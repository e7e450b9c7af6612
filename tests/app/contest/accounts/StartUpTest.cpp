// Start-up against the real backend: a remembered player is signed in by the loading bar, a
// refused session is sent back to the sign-in choices, and the two ways out of the menu forget
// what they should.
#include <gtest/gtest.h>

#include "app/contest/GameManager.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/Preferences.h"
#include "tests/app/contest/accounts/AccountsDevice.h"

namespace accounts_test {
namespace {

using contest::StoredAccount;

// Leaves each test in the menu with Ana registered and her session stored in `folder_ / "device"`.
// Starting a device over that folder again then plays the part of closing and reopening the app.
class ContestStartUp : public AccountsDevice {
 protected:
  void SetUp() override {
    AccountsDevice::SetUp();
    if (HasFatalFailure()) return;
    start_device(folder_ / "device");
    ASSERT_TRUE(register_and_log_in("Ana", "ana@example.com", "secret-pass"));
    // Kept outside the session, because a restarted device has a new one and the tests compare the
    // two.
    user_id_ = contest::GameManager::Of(device()).UserID;
  }

  std::string user_id_;
};

TEST_F(ContestStartUp, ARememberedPlayerIsSignedInByTheLoadingBarAndReachesTheMenu) {
  // The same folder as in SetUp, so the new app finds the stored id and session token. Nothing is
  // tapped from here on: the sign-in has to come from the loading bar.
  start_device(folder_ / "device");
  EXPECT_EQ(device().scenes().active(), "LoginScene");
  EXPECT_TRUE(shown("LoadingBar"));
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  run_seconds(0.5);
  const auto& session = contest::GameManager::Of(device());
  EXPECT_EQ(session.UserID, user_id_);
  EXPECT_EQ(session.nameMy, "Ana");
  EXPECT_EQ(text("ContestMenu/MenuCanvas/PlayerName"), "Ana");
  EXPECT_EQ(device().prefs().get_int(StoredAccount::kFirstLoad), 1);
}

TEST_F(ContestStartUp, WithTheRoomServiceTheRememberedPlayerReachesTheMenuThroughIt) {
  // Before start_device(), since only devices started afterwards are connected to the room
  // service.
  start_rooms();
  start_device(folder_ / "device");
  ASSERT_TRUE(pump_until([this] { return in_menu(); }));
  const auto* cloud = device().instances().get<contest::CloudManager>();
  ASSERT_NE(cloud, nullptr);
  // Checked as soon as the menu is seen and without further frames, so a menu that opened ahead of
  // the room service would be caught.
  EXPECT_TRUE(cloud->isInMaster && cloud->isInLobby) << "the menu opened before the room service signed the player in";
  EXPECT_EQ(cloud->CloudPlayerId, user_id_);
  EXPECT_TRUE(device().services().rooms->is_connected());
  EXPECT_EQ(device().services().rooms->user_id(), user_id_) << "signed in with the backend's session token";
  EXPECT_TRUE(logged("Connected to master"));
}

// A stored id alone must not sign anybody in. Both rounds restart the app and must end at the
// choices, with no loading panel left over.
TEST_F(ContestStartUp, AStoredIdWithAForgedOrMissingSessionIsNotSignedIn) {
  for (const std::string token : {"", "forged.token"}) {
    SCOPED_TRACE(token);
    // Written in each round and before the restart, so that the new app reads this pair from disk
    // whatever the previous round did to it.
    device().prefs().set_string(StoredAccount::kUserId, user_id_);
    device().prefs().set_string(StoredAccount::kSessionToken, token);
    start_device(folder_ / "device");
    ASSERT_TRUE(pump_until([this] { return !shown("LoadingBar"); }));
    // The bar's end is not yet proof; a sign-in still under way would have this second to reach
    // the menu.
    run_seconds(1);
    EXPECT_EQ(device().scenes().active(), "LoginScene");
    EXPECT_TRUE(shown("Choices"));
    EXPECT_FALSE(shown("Loading"));
  }
  // Looks at the last round only, where the forged token was sent and refused with a 401.
  EXPECT_FALSE(device().prefs().has(StoredAccount::kUserId)) << "a refused session forgets the id";
  EXPECT_TRUE(logged("Error downloading: HTTP status 401"));
}

// The phone number stands for any preference that belongs to the device and not to the session. It
// must survive, while the id and the token go.
TEST_F(ContestStartUp, SignOutForgetsThePlayerButKeepsTheDevicesPreferences) {
  device().prefs().set_string(StoredAccount::kPhoneNumber, "9876543210");
  ASSERT_TRUE(tap("ContestMenu/MenuCanvas/SignOut"));
  EXPECT_TRUE(shown("ContestMenu/SigningOut"));
  ASSERT_TRUE(pump_until([this] { return device().scenes().active() == "LoginScene"; }));
  EXPECT_TRUE(logged("logged out"));
  EXPECT_FALSE(device().prefs().has(StoredAccount::kUserId));
  EXPECT_FALSE(device().prefs().has(StoredAccount::kSessionToken));
  EXPECT_EQ(device().prefs().get_string(StoredAccount::kPhoneNumber), "9876543210");
  // The choices, without the introduction and without signing in by itself.
  ASSERT_TRUE(pump_until([this] { return !shown("LoadingBar"); }));
  // Time for an unwanted sign-in to show itself, as the loading bar is also what signs a
  // remembered player in.
  run_seconds(1);
  EXPECT_TRUE(shown("Choices"));
  EXPECT_FALSE(shown("Intro"));
  EXPECT_EQ(device().scenes().active(), "LoginScene");
}

// The counterpart of signing out: here the phone number goes too, and the introduction comes back
// because the record of having seen it is gone.
TEST_F(ContestStartUp, SwitchingUserDeletesEveryStoredPreference) {
  device().prefs().set_string(StoredAccount::kPhoneNumber, "9876543210");
  ASSERT_TRUE(tap("ContestMenu/MenuCanvas/SwitchUser"));
  ASSERT_TRUE(pump_until([this] { return device().scenes().active() == "LoginScene"; }));
  for (const char* key : {StoredAccount::kUserId, StoredAccount::kSessionToken, StoredAccount::kPhoneNumber}) {
    EXPECT_FALSE(device().prefs().has(key)) << key;
  }
  EXPECT_TRUE(shown("Intro")) << "every preference is gone, the introduction with them";
  // The introduction is checked on both sides of the bar's end, since that is the moment at which
  // the scene chooses what to show.
  ASSERT_TRUE(pump_until([this] { return !shown("LoadingBar"); }));
  EXPECT_TRUE(shown("Intro"));
}

}  // namespace
}  // namespace accounts_test

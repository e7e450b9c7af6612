// The session's values as a device keeps them between runs: files written in the formats earlier
// releases wrote load into the typed values, and the typed values write the same bytes back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/StoredSignIn.h"
#include "common/Files.h"
#include "tests/support/TestApp.h"

namespace {

using offlineplay::DeviceSettings;
using offlineplay::LOGIN_MODE;
using offlineplay::Setting;
using offlineplay::SettingsStore;
using offlineplay::StoredSignIn;

// As a player's device holds them today.
constexpr char kSettingFile[] =
    "{\n"
    "    \"music\": false,\n"
    "    \"sound\": true,\n"
    "    \"vibration\": false,\n"
    "    \"notification\": true\n"
    "}";
// Kept on one line, without spaces and with the keys in sorted order, because a later test
// compares the written file with it byte for byte. The 3 under LOGIN is the phone route.
constexpr char kPreferences[] =
    R"({"GUESTNAME":"Guest4711","IsBotOn":1,"LOGIN":3,"Language":"English","USERNAME":"+4915112345678"})";

struct StoredValues : ::testing::Test {
  std::filesystem::path folder = testing_support::fresh_folder_for_this_test();

  // A device starting on the files as they are in the folder now.
  std::unique_ptr<engine::App> start_device() { return testing_support::make_app(folder); }
  std::string file(const char* name) const { return ludo::read_file(folder / name).value_or("<none>"); }
};

TEST_F(StoredValues, FilesOfTheCurrentFormatLoadIntoTheTypedValues) {
  ASSERT_TRUE(ludo::write_file_atomically(folder / "setting.json", kSettingFile));
  ASSERT_TRUE(ludo::write_file_atomically(folder / "prefs.json", kPreferences));
  // Started only after both files are in the folder, like an app that finds what its last run
  // left.
  auto device = start_device();

  DeviceSettings settings;
  SettingsStore(*device).Read(settings);
  EXPECT_EQ(settings.switches, (Setting{.music = false, .sound = true, .vibration = false, .notification = true}));
  EXPECT_EQ(settings.language, "English");

  const StoredSignIn stored(device->prefs());
  EXPECT_TRUE(stored.complete());
  offlineplay::PlayerAccount account;
  // Copies the stored name and route into the account; the guest name is not part of that and is
  // asked for separately below.
  stored.RestoreInto(account);
  EXPECT_EQ(account.name, "+4915112345678");
  EXPECT_EQ(account.route, LOGIN_MODE::phone);
  EXPECT_EQ(stored.guest_name(), "Guest4711");
}

TEST_F(StoredValues, TheTypedValuesWriteTheFilesByteForByteAsBefore) {
  {
    auto device = start_device();
    SettingsStore store(*device);
    store.WriteSwitches({.music = false, .sound = true, .vibration = false, .notification = true});
    store.WriteLanguage("English");
    // The calls up to the end of this block write the keys in another order than kPreferences
    // lists them, so a match also shows that the file's order does not depend on the order of
    // writing.
    device->prefs().set_int("IsBotOn", 1);  // a key of the lobby's, kept beside the session's
    StoredSignIn stored(device->prefs());
    stored.RememberSignedUp("Guest4711");
    stored.Remember("+4915112345678", LOGIN_MODE::phone);
  }
  // Read after the block has ended, when the stores and the device are gone and only the files are
  // left.
  EXPECT_EQ(file("setting.json"), kSettingFile);
  EXPECT_EQ(file("prefs.json"), kPreferences);
}

TEST_F(StoredValues, OnlyARouteNumberOfTheFourRoutesIsARoute) {
  struct Case {
    const char* login;  // the stored value as JSON text; null: none stored
    std::optional<LOGIN_MODE> route;
  };
  // 0 to 3 are the valid numbers. 4 and -1 lie just outside the range, the quoted 2 is a string
  // and is not converted, and the null pointer leaves the key out altogether.
  const std::vector<Case> cases = {
      {"0", LOGIN_MODE::facebook}, {"1", LOGIN_MODE::google}, {"2", LOGIN_MODE::guest}, {"3", LOGIN_MODE::phone},
      {"4", std::nullopt},         {"-1", std::nullopt},      {"\"2\"", std::nullopt}, {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // For the login text 4 this gives {"LOGIN":4,"USERNAME":"Bob"}. The name is there in every
    // case, so complete() depends on the route alone.
    const std::string text = c.login != nullptr ? std::string(R"({"LOGIN":)") + c.login + R"(,"USERNAME":"Bob"})"
                                                : std::string(R"({"USERNAME":"Bob"})");
    ASSERT_TRUE(ludo::write_file_atomically(folder / "prefs.json", text));
    auto device = start_device();
    const StoredSignIn stored(device->prefs());
    EXPECT_EQ(stored.route(), c.route) << text;
    EXPECT_EQ(stored.complete(), c.route.has_value()) << text;
    offlineplay::PlayerAccount account;
    // A known route is set beforehand to show both outcomes: a stored 0 turns it into facebook,
    // while a stored 4 leaves it at google.
    account.route = LOGIN_MODE::google;
    stored.RestoreInto(account);
    EXPECT_EQ(account.route, c.route.value_or(LOGIN_MODE::google)) << "a route that is not stored changes nothing";
  }
}

TEST_F(StoredValues, SigningOutForgetsNameAndRouteButKeepsTheGuestName) {
  auto device = start_device();
  StoredSignIn stored(device->prefs());
  // Signing up stores the guest name only for a name such as Guest12; Bob leaves it unset.
  stored.RememberSignedUp("Bob");
  EXPECT_EQ(stored.guest_name(), std::nullopt) << "only a guest's name is the guest name";
  stored.RememberSignedUp("Guest12");
  stored.Remember("Guest12", LOGIN_MODE::guest);
  stored.Forget();
  EXPECT_EQ(stored.user_name(), std::nullopt);
  EXPECT_EQ(stored.route(), std::nullopt);
  EXPECT_EQ(stored.guest_name(), "Guest12");
  // Forget() removes the keys for name and route instead of blanking them, so the guest name is
  // the only entry left in the file.
  EXPECT_EQ(file("prefs.json"), R"({"GUESTNAME":"Guest12"})");
}

}  // namespace

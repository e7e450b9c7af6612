// Every menu screen as a player meets it, checked the way a player looks at it: text inside its
// box, no text over other text or under a control, no placeholder picture, and the chosen item
// of each choice marked.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SpinController.h"
#include "app/socket/lobby/TournamentList.h"
#include "protocol/socket/LobbyResults.h"
#include "tests/app/scenes/MenuFixture.h"
#include "tests/support/GeneratedPictures.h"
#include "tests/support/LayoutAudit.h"

namespace {

using Opener = std::function<void(menu_test::MenuFixture&)>;

struct Screen {
  const char* name;
  Opener open;
};

void show(menu_test::MenuFixture& menu, const std::string& path) { menu.node(path).set_active(true); }

// The game settings screen in `mode`'s form with `seats` chosen.
Opener game_settings(const char* mode_button, int seats = 2) {
  return [mode_button, seats](menu_test::MenuFixture& menu) {
    menu.tap(std::string("HomePanel/") + mode_button);
    menu.run(0.5);
    if (seats != 2) menu.tap(fmt::format("MultiplayerModePanel/PlayersNumber/{}", seats));
  };
}

// The search screen for `seats` seats.
Opener search(int seats) {
  return [seats](menu_test::MenuFixture& menu) {
    menu.session()._GamePlayType = static_cast<offlineplay::GamePlayType>(seats);
    show(menu, "SearchPanel");
  };
}

std::vector<protocol::socket::RankedUser> ranked(int count) {
  std::vector<protocol::socket::RankedUser> users;
  for (int i = 0; i < count; ++i) users.push_back({fmt::format("Guest60177{:02}", i), 12000 - 100 * i, i});
  return users;
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"home", [](menu_test::MenuFixture&) {}},
      {"offline 2 seats", game_settings("OfflineMode")},
      {"offline 4 seats", game_settings("OfflineMode", 4)},
      {"offline 6 seats", game_settings("OfflineMode", 6)},
      {"computer 3 seats", game_settings("VsComputerMode", 3)},
      {"computer 5 seats", game_settings("VsComputerMode", 5)},
      {"online", game_settings("OnlineMode")},
      {"quick variant chosen",
       [](menu_test::MenuFixture& menu) {
         game_settings("OfflineMode")(menu);
         menu.tap("MultiplayerModePanel/Variants/quick");
       }},
      {"private room", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/PrivateRoomMode"); }},
      {"private room settings",
       [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/PrivateRoomMode");
         menu.run(0.5);
         menu.tap("PlayWithFriendsPanel/CreateRoom");
       }},
      {"join by code", [](menu_test::MenuFixture& menu) { show(menu, "JoinRoomPanel"); }},
      {"share code", [](menu_test::MenuFixture& menu) { show(menu, "JoinRoomLobbyPanel"); }},
      {"search 2 seats", search(2)},
      {"search 3 seats", search(3)},
      {"search 4 seats", search(4)},
      {"search 5 seats", search(5)},
      {"search 6 seats", search(6)},
      {"rank list empty", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/Contest"); }},
      {"rank list",
       [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Contest");
         menu.run(0.5);
         menu.node("ContestPanel").get_component<offlineplay::ContestManager>()->InitUI(ranked(8));
       }},
      {"tournaments empty",
       [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Contest");
         menu.run(0.5);
         menu.tap("ContestPanel/Tournaments");
       }},
      {"spin", [](menu_test::MenuFixture& menu) { menu.menu().OpenSpin(); }},
      {"store", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/Store"); }},
      {"settings", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/Settings"); }},
      {"sound panel", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/QuickSettings"); }},
      {"language", [](menu_test::MenuFixture& menu) { show(menu, "LanguagePanel"); }},
      {"about", [](menu_test::MenuFixture& menu) { show(menu, "AboutUsPanel"); }},
      {"rules", [](menu_test::MenuFixture& menu) { show(menu, "GameRulesPanel"); }},
      {"profile", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/Profile"); }},
      {"friends", [](menu_test::MenuFixture& menu) { menu.tap("HomePanel/Friends"); }},
      {"referral", [](menu_test::MenuFixture& menu) { menu.menu().On_ReferralCode(); }},
      {"leave the game", [](menu_test::MenuFixture& menu) { show(menu, "ExitPanel"); }},
  };
  return all;
}

class MenuLayoutTest : public menu_test::MenuFixture {
 protected:
  layout_audit::PictureExists pictures = testing_support::generated_pictures();
};

TEST_F(MenuLayoutTest, EveryScreenReadsCleanly) {
  for (const auto& screen : screens()) {
    SCOPED_TRACE(screen.name);
    open(scenes::build_menu_scene);
    screen.open(*this);
    run(1.0);  // popups finish opening
    const auto findings = layout_audit::audit(*app, pictures);
    EXPECT_TRUE(findings.empty()) << fmt::format("{}", fmt::join(findings, "\n"));
  }
}

}  // namespace

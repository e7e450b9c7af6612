// Every menu screen as a player meets it, checked the way a player looks at it: text inside its
// box, no text over other text or under a control, no placeholder picture, and the chosen item
// of each choice marked.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/ControlAvatars.h"
#include "app/platform/engine/Node.h"
#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SpinController.h"
#include "app/socket/lobby/spinner.h"
#include "app/socket/lobby/TournamentList.h"
#include "protocol/socket/LobbyResults.h"
#include "tests/app/scenes/MenuFixture.h"
#include "tests/support/GeneratedPictures.h"
#include "tests/support/LayoutAudit.h"

namespace {

using Opener = std::function<void(menu_test::MenuFixture&)>;

// `open` starts from the home screen of a fresh menu and leads to the screen to check. `name`
// labels failures and also becomes the picture's file name, so two screens with the same name
// would overwrite each other's picture.
struct Screen {
  const char* name;
  Opener open;
};

// Switches the panel on directly, without the button that normally leads there. It runs no frame,
// so the caller has to do that before reading the panel.
void show(menu_test::MenuFixture& menu, const std::string& path) { menu.node(path).set_active(true); }

// The game settings screen in `mode`'s form with `seats` chosen.
Opener game_settings(const char* mode_button, int seats = 2) {
  // The values are captured by copy because the opener runs long after this function has returned.
  return [mode_button, seats](menu_test::MenuFixture& menu) {
    menu.tap(std::string("HomePanel/") + mode_button);
    menu.run(0.5);
    // The form opens with 2 seats chosen, so only another count needs a tap.
    if (seats != 2) menu.tap(fmt::format("MultiplayerModePanel/PlayersNumber/{}", seats));
  };
}

// The search screen for `seats` seats, for a player with a long name.
Opener search(int seats) {
  return [seats](menu_test::MenuFixture& menu) {
    // The session is filled before the panel is shown, so the panel finds the name and seat count
    // from its first frame on.
    menu.session().UserName = "Guest6017790";
    menu.session()._GamePlayType = static_cast<offlineplay::GamePlayType>(seats);
    show(menu, "SearchPanel");
  };
}

// The spin panel once the wheel has stopped and paid; with `closed`, the home screen it returns
// to, where the prize counts up.
Opener spun(bool closed) {
  return [closed](menu_test::MenuFixture& menu) {
    menu.session().UserName = "Me";
    menu.session().wheelSpin = true;
    // The answer is handed to the controller directly, with no server involved, and before the tap
    // that starts the wheel.
    menu.node("SpinPanel").get_component<offlineplay::SpinController>()->OnSpinAnswer(true, 0, 0, 0);
    menu.run(0.2);
    menu.tap("SpinPanel/SpinButton");
    auto& wheel = *menu.node("SpinPanel/Wheel").get_component<offlineplay::spinner>();
    // Waits for the wheel itself and not for a fixed time. The limit of 20000 steps of 0.05 s, or
    // 1000 simulated seconds, ends the loop should the wheel never stop.
    for (int step = 0; step < 20000 && !wheel.isStoped; ++step) menu.app->tick(0.05);
    menu.run(0.5);
    if (closed) menu.tap("SpinPanel/Close");
  };
}

// The sign-in screen of a player not signed in, with `window` of it open.
Opener signing_in(const char* window) {
  return [window](menu_test::MenuFixture& menu) {
    // The fixture opens the menu as signed in, so the home and profile panels have to be hidden by
    // hand or they would show along with the sign-in screen.
    menu.node("HomePanel").set_active(false);
    menu.node("ProfilePanel").set_active(false);
    show(menu, "LoginPanel");
    // An empty `window` leaves the sign-in screen itself, with none of its windows opened.
    if (*window != '\0') show(menu, std::string("LoginPanel/") + window);
  };
}

// Makes made-up rows in falling order: row 0 is Guest6017700 with 12000, row 7 is Guest6017707
// with 11300. The two-digit padding keeps the names equally long up to row 99.
std::vector<protocol::socket::RankedUser> ranked(int count) {
  std::vector<protocol::socket::RankedUser> users;
  for (int i = 0; i < count; ++i) users.push_back({fmt::format("Guest60177{:02}", i), 12000 - 100 * i, i});
  return users;
}

// Built once and shared. The openers keep no device of their own but get the fixture on each call,
// so they work on whichever app it holds at the time.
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
         // Runs the opener for the offline form right here, then changes only the variant.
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
         // The rows go straight to the panel's manager once it is open; the entry before this one
         // covers the same panel without them.
         menu.node("ContestPanel").get_component<offlineplay::ContestManager>()->InitUI(ranked(8));
       }},
      {"tournaments empty",
       [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Contest");
         menu.run(0.5);
         menu.tap("ContestPanel/Tournaments");
       }},
      {"spin", [](menu_test::MenuFixture& menu) { menu.menu().OpenSpin(); }},
      {"spin result", spun(false)},
      {"home after a spin", spun(true)},
      {"tournaments",
       [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Contest");
         menu.run(0.5);
         menu.tap("ContestPanel/Tournaments");
         auto& lobby = *menu.app->find("Menu/RoomManager")->get_component<offlineplay::RoomManager>();
         // Calls the lobby's own screen callback with two rows, so the list fills without a
         // server.
         lobby.screens.tournaments({{30, "Weekend Cup", 5000, 4, 18000}, {5, "Dash", 100, 2, 180}});
       }},
      {"store asks", [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Store");
         menu.run(0.5);
         // Stops at the question: the theme is tapped but not confirmed, so the dialog is what
         // gets checked.
         menu.tap("StorePanel/Themes/Aladdin");
       }},
      {"picture chooser", [](menu_test::MenuFixture& menu) {
         menu.tap("HomePanel/Profile");
         menu.run(0.5);
         menu.tap("MYProfilePanel/ChangePhoto");
       }},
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
      {"contest match search", [](menu_test::MenuFixture& menu) {
         auto& session = contest::GameManager::Of(*menu.app);
         session.type = contest::MyGameType::FourPlayer;
         session.requiredPlayers = 4;
         // The slots are cleared before the friend is entered; the other way round the entry would
         // be lost.
         session.ResetOpponentSlots();
         session.opponentsIDs[0] = "friend";
         session.opponentsNames[0] = "A friend";
         auto* screen = contest::ControlAvatars::Find(*menu.app);
         // `screen` is a plain pointer, so this calls the component's own reset() and frees
         // nothing. PlayerJoined() comes after it and names the slot filled above.
         screen->reset();
         screen->PlayerJoined(0, "friend");
       }},
      {"contest private room", [](menu_test::MenuFixture& menu) {
         auto& session = contest::GameManager::Of(*menu.app);
         session.type = contest::MyGameType::Private;
         session.JoinedByID = false;
         session.requiredPlayers = 4;
         session.ResetOpponentSlots();
         auto* screen = contest::ControlAvatars::Find(*menu.app);
         screen->reset();
         // The room code is passed as text, which keeps its leading zero.
         screen->updateRoomID("04817263");
       }},
      {"contest challenge", [](menu_test::MenuFixture& menu) {
         show(menu, "InvitationDialog");
         // Writes the message into the label directly, as nobody has sent a challenge here.
         menu.app->find_anywhere("InvitationDialog")->find("Text")->get_component<ui::Label>()->text =
             "A friend Have Challenged You for a Rs.10 Match";
       }},
      {"sign in", signing_in("")},
      {"phone number", signing_in("PhoneLoginPanel")},
      {"verify code", [](menu_test::MenuFixture& menu) {
         signing_in("PhoneLoginPanel")(menu);
         // Swaps the two steps by hand: with the number panel left active, both would lie on top
         // of each other.
         menu.node("LoginPanel/PhoneLoginPanel/PhoneNumberPanel").set_active(false);
         show(menu, "LoginPanel/PhoneLoginPanel/VerifyCodePanel");
       }},
  };
  return all;
}

class MenuLayoutTest : public menu_test::MenuFixture {
 protected:
  // Answers by name whether a picture exists; the audit uses it to spot placeholders and the last
  // test calls it directly.
  layout_audit::PictureExists pictures = testing_support::generated_pictures();

  // With LUDO_SCREENS_OUT set, each screen is also drawn there as the window would draw it.
  void capture(const std::string& name) const {
    const char* folder = std::getenv("LUDO_SCREENS_OUT");
    // Unset and empty both mean that nothing is drawn, so a normal run writes no files.
    if (folder == nullptr || *folder == '\0') return;
    // Spaces become underscores: "search 2 seats" is written as search_2_seats.png.
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '_');
    const auto written = sdl::render_to_png(*app, std::filesystem::path(folder) / (file + ".png"), 540, 960);
    EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
  }
};

TEST_F(MenuLayoutTest, EveryScreenReadsCleanly) {
  for (const auto& screen : screens()) {
    SCOPED_TRACE(screen.name);
    // Every screen gets a fresh device, so panels, session values and stored choices of one cannot
    // leak into the next. Nodes held from the round before are gone after this call.
    open(scenes::build_menu_scene);
    screen.open(*this);
    run(1.0);  // popups finish opening
    const auto findings = layout_audit::audit(*app, pictures);
    // All findings go into one message, and as EXPECT does not stop the test, the picture is still
    // drawn and the remaining screens are still checked.
    EXPECT_TRUE(findings.empty()) << fmt::format("{}", fmt::join(findings, "\n"));
    capture(screen.name);
  }
}

// The choices of the game settings screen: the chosen variant and seat count each stand out
// from the others by a mark a player sees at a glance, and the mark follows the choice.
TEST_F(MenuLayoutTest, TheChosenVariantAndSeatCountStandOut) {
  tap("HomePanel/OfflineMode");
  run(0.5);
  const auto stands_out = [this](const std::string& chosen, const std::vector<std::string>& others) {
    for (const auto& other : others) {
      // 2400 is the least difference that counts as a visible mark. The last check of this test
      // asks for less than 1 between two unchosen items, so the difference has to come from the
      // mark and not from the items' own looks.
      EXPECT_GE(layout_audit::look_difference(node(chosen), node(other), pictures), 2400) << chosen << " vs " << other;
    }
  };
  const std::string variants = "MultiplayerModePanel/Variants/";
  const std::string seats = "MultiplayerModePanel/PlayersNumber/";
  stands_out(variants + "classic", {variants + "quick", variants + "arrow"});
  stands_out(seats + "2", {seats + "3", seats + "6"});
  tap(variants + "arrow");
  tap(seats + "5");
  run(0.1);
  EXPECT_EQ(session()._GameMode, offlineplay::GameMode::arrow);
  // "classic" carried the mark until the tap, so comparing against it also shows that the old mark
  // is gone; seat count 2 plays the same part below.
  stands_out(variants + "arrow", {variants + "classic", variants + "quick"});
  stands_out(seats + "5", {seats + "2", seats + "6"});
  EXPECT_LT(layout_audit::look_difference(node(variants + "classic"), node(variants + "quick"), pictures), 1)
      << "the unchosen ones look alike";
}

// A store theme asks first, says when it is taken and is then the one marked.
TEST_F(MenuLayoutTest, AStoreThemeAsksThenConfirmsAndIsMarkedInUse) {
  tap("HomePanel/Store");
  run(0.5);
  EXPECT_FALSE(shown("StorePanel/Confirm"));
  tap("StorePanel/Themes/Pyramid");
  EXPECT_TRUE(shown("StorePanel/Confirm"));
  EXPECT_EQ(text("StorePanel/Confirm/Title"), "Pyramid board");
  tap("StorePanel/Confirm/Cancel");
  EXPECT_FALSE(shown("StorePanel/Confirm"));
  // Cancelling must leave no stored theme at all, not even the default one. The mark on the
  // classic board therefore comes from the missing entry.
  EXPECT_FALSE(app->prefs().has("CurrentTheme"));
  EXPECT_TRUE(shown("StorePanel/Themes/Default/Chosen")) << "the classic board is in use until another is taken";
  tap("StorePanel/Themes/Pyramid");
  tap("StorePanel/Confirm/Confirm");
  run(0.1);
  // The stored key is "pyra", not the "Pyramid" of the node path, so renaming the node must not
  // change what is saved.
  EXPECT_EQ(app->prefs().get_string("CurrentTheme"), "pyra");
  EXPECT_EQ(text("Toast/Box/Text"), "Pyramid board chosen");
  EXPECT_TRUE(shown("Toast/Box"));
  EXPECT_TRUE(shown("StorePanel/Themes/Pyramid/Chosen"));
  EXPECT_FALSE(shown("StorePanel/Themes/Default/Chosen"));
  // The toast box is shared, so this message replaces the one about the theme.
  tap("StorePanel/Payment/Bank");
  EXPECT_EQ(text("Toast/Box/Text"), "Coins cannot be bought in this version");
}

// Change picture opens the app's own pictures; the one tapped is the player's picture at once.
TEST_F(MenuLayoutTest, ChangePictureOffersPicturesAndShowsTheChosenOne) {
  // Set before the profile is opened, so the panel already shows this id when it appears.
  session().account.id = "100002";
  tap("HomePanel/Profile");
  run(0.5);
  EXPECT_EQ(text("MYProfilePanel/ID"), "ID: 100002");
  tap("MYProfilePanel/ChangePhoto");
  run(0.5);
  ASSERT_TRUE(shown("PictureChooser"));
  // The chooser is audited while it is open, since the tap below closes it.
  EXPECT_TRUE(layout_audit::audit(*app, pictures).empty());
  tap("PictureChooser/Avatar5");
  EXPECT_FALSE(shown("PictureChooser"));
  EXPECT_EQ(session().account.avatar_image, "Avatar5");
  // Two sprites show the player's picture, one in the profile and one in the home header. Both
  // have to follow the choice without the menu being reopened.
  EXPECT_EQ(node("MYProfilePanel/Photo").get_component<ui::Sprite>()->picture, "Avatar5");
  EXPECT_EQ(node("ProfilePanel/Header/Photo").get_component<ui::Sprite>()->picture, "Avatar5");
}

TEST_F(MenuLayoutTest, TheVisualLanguagesPicturesAreAllGenerated) {
  // The list mixes shared icon constants with names written out, so a renamed constant is followed
  // here while a renamed literal has to be changed by hand.
  for (const char* name : {scenes::kIconClose, scenes::kIconBack, scenes::kIconCheck, scenes::kIconSound,
                           scenes::kIconMusic, scenes::kIconVibration, scenes::kIconBell, scenes::kIconShare,
                           scenes::kIconCamera, "button_secondary", "button_icon", "outline_chosen", "toast", "coins"}) {
    EXPECT_TRUE(pictures(name)) << name;
  }
}

}  // namespace

/*
 * Builds the contest player's menu as one full-screen panel whose canvases and popups are all
 * created up front and then shown or hidden. InitMenuScript and MENUmanager are added to the panel
 * before the canvases, because the button handlers capture references to them; the build functions
 * in turn store pointers to their nodes in the script. A player goes from the menu canvas to the
 * table choice and on to the variant popup, whose buttons start a four-seat game through
 * GameManager.
 */
#include "app/scenes/contest/ContestMenu.h"

#include "app/contest/GameManager.h"
#include "app/contest/accounts/CheckInternet.h"
#include "app/contest/accounts/InitMenuScript.h"
#include "app/contest/accounts/MENUmanager.h"
#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/ContestPopup.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

using contest::InitMenuScript;
using rules::contest::Variant;

constexpr int kContestMenuDepth = 15;

// The sprite spans the whole canvas and the cover has no button of its own, so it stays up until
// the component holding its node switches it off.
engine::Node& add_cover(engine::Node& parent, const char* name, const char* text, int depth) {
  auto& cover = parent.add_child(name);
  cover.set_depth(depth);
  auto& dim = cover.add_component<ui::Sprite>("white");
  dim.size = {kCanvasWidth, kCanvasHeight};
  dim.color = {0, 0, 0, 0.7f};
  auto& box = cover.add_child("Box");
  box.add_component<ui::Sprite>("popup").size = {600, 220};
  add_label(box, "Label", text, {0, 0}, 38, {540, 160}, true);
  cover.set_active(false);
  return cover;
}

// Name and coin texts start empty and the avatar starts with a default picture; InitMenuScript
// gets pointers to them so that it can fill them in later.
void build_player_card(engine::Node& menu, InitMenuScript& script) {
  script.gameTitle = &add_label(menu, "GameTitle", "Contest tables", {0, 520}, 56, {600, 80}).node();
  auto& avatar = menu.add_child("PlayerAvatar").add_component<ui::Sprite>("avatar_1");
  avatar.node().set_position({0, 370});
  avatar.size = {150, 150};
  script.playerAvatar = &avatar;
  script.playerName = &add_label(menu, "PlayerName", "", {0, 255}, 40, {560, 60});
  auto& coins = menu.add_child("Coins");
  coins.set_position({0, 190});
  auto& icon = coins.add_child("Icon").add_component<ui::Sprite>("coin");
  icon.node().set_position({-80, 0});
  icon.size = {44, 44};
  script.coinsText = &add_label(coins, "CoinsText", "", {30, 0}, 34, {220, 50});
}

// The handlers keep references to script, account and panel. Both components sit on the panel
// above these buttons, so they must not be removed while the canvas exists.
void build_menu_canvas(engine::Node& panel, InitMenuScript& script, contest::MENUmanager& account) {
  auto& menu = panel.add_child("MenuCanvas");
  script.menuCanvas = &menu;
  build_player_card(menu, script);
  add_button(menu, "ChooseTable", "Choose a table", {0, 60}, {440, 92}).on_click.add([&script] {
    script.showSelectTableScene(0);
  });
  add_button(menu, "PlayOffline", "Play offline", {0, -50}, {440, 92}).on_click.add([&script] { script.playOffline(); });
  add_button(menu, "ClassicLudo", "Classic Ludo", {0, -160}, {440, 92}, ButtonStyle::Secondary).on_click.add([&panel] {
    panel.set_active(false);
  });
  add_button(menu, "SignOut", "Sign out", {-120, -300}, {220, 84}, ButtonStyle::Secondary).on_click.add([&account] {
    account.logout();
  });
  add_button(menu, "SwitchUser", "Switch user", {120, -300}, {220, 84}, ButtonStyle::Secondary).on_click.add([&script] {
    script.switchUser();
  });
}

void build_tables_canvas(engine::Node& panel, InitMenuScript& script) {
  auto& tables = panel.add_child("TablesCanvas");
  script.tablesCanvas = &tables;
  add_label(tables, "Title", "Choose a table", {0, 420}, 52, {600, 80});
  // The script stores the button's node, not the Button, which is why the next statement fetches
  // the component again to attach its handler.
  script.FourPlayerMenuButton = &add_button(tables, "VsComputer", "Four seats vs the computer", {0, 120}, {500, 92})
                                     .node();
  script.FourPlayerMenuButton->get_component<ui::Button>()->on_click.add([&script] { script.ShowGameConfiguration(4); });
  add_button(tables, "Back", "Back", {0, -40}, {300, 84}, ButtonStyle::Secondary).on_click.add([&script] {
    script.backToMenuFromTableSelect();
  });
  // The menu canvas stays active while this one starts hidden, so the panel opens on the menu.
  tables.set_active(false);

  auto& configuration = add_contest_popup(panel, "GameConfiguration", "Pick a variant", {600, 560});
  script.GameConfigurationScreen = &configuration;
  // `chosen` is captured by value because it is a parameter of this helper and is gone by the time
  // a button is clicked. The popup is captured by reference and leads to the app's GameManager at
  // that moment. The seat count is fixed at 4, matching the 4 passed to ShowGameConfiguration.
  const auto variant = [&configuration](const char* name, const char* text, float y, Variant chosen) {
    add_button(configuration, name, text, {0, y}, {360, 90}).on_click.add([&configuration, chosen] {
      contest::GameManager::Of(configuration.app()).PlayComputer(chosen, 4);
    });
  };
  variant("Classic", "Classic", 90, Variant::classic);
  variant("Master", "Master", -20, Variant::master);
  variant("Quick", "Quick", -130, Variant::quick);
}

void build_rate_window(engine::Node& panel, InitMenuScript& script) {
  auto& rate = add_contest_popup(panel, "RateWindow", "Enjoying the game?", {600, 460});
  add_label(rate, "Text", "A rating in the store helps other players find us.", {0, 40}, 30, {500, 110}, true);
  add_button(rate, "Rate", "Rate", {130, -120}, {220, 84}).on_click.add([&script, &rate] {
    script.QuitApp();
    rate.set_active(false);
  });
  add_button(rate, "Later", "Later", {-130, -120}, {220, 84}, ButtonStyle::Secondary).on_click.add([&rate] {
    rate.set_active(false);
  });
  script.rateWindow = &rate;
}

}  // namespace

engine::Node& build_contest_menu(engine::Node& camera) {
  auto& panel = camera.add_child("ContestMenu");
  panel.set_depth(kContestMenuDepth);
  panel.add_component<ui::Sprite>("panel").size = {kCanvasWidth, kCanvasHeight};
  auto& script = panel.add_component<InitMenuScript>();
  auto& account = panel.add_component<contest::MENUmanager>();
  build_menu_canvas(panel, script, account);
  build_tables_canvas(panel, script);
  build_rate_window(panel, script);
  // Depth 30 here against 40 for the network cover puts the latter on top when both are up.
  account.loading = &add_cover(panel, "SigningOut", "Signing out...", 30);
  auto& watch = panel.add_component<contest::CheckInternet>();
  watch.blocker = &add_cover(panel, "NoInternet", "No internet connection: waiting for the network", 40);
  // Opened over the classic lobby only for a contest player.
  panel.set_active(contest::GameManager::Of(camera.app()).SignedIn());
  return panel;
}

}  // namespace scenes

/*
 * Builds the menu's home screen and binds its buttons to three targets. The play modes and the
 * settings go to the home controller, the other menu pages go to the panel switcher, and the
 * bottom row goes to the contest game. The contest services are looked up through the app at each
 * press, so building this screen does not need them.
 */
#include "app/contest/GameManager.h"
#include "app/contest/rooms/CloudManager.h"
#include "app/platform/engine/App.h"
#include "app/scenes/shared/Toast.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/HomeManager.h"
#include "app/socket/lobby/MenuManager.h"

namespace scenes {
namespace {

// A free four-seat classic table; the contest menu proper chooses mode, type and stake.
void contest_online(engine::App& app) {
  // The lookup can yield null; the player then sees a notice and the contest session is left as it
  // was.
  contest::CloudManager* cloud = contest::CloudManager::Of(app);
  if (cloud == nullptr) {
    show_toast(app, "The room service is not reachable");
    return;
  }
  contest::GameManager& session = contest::GameManager::Of(app);
  // Mode, type and stake are all set before the start, so that nothing from an earlier choice
  // carries over into this free table.
  session.mode = rules::contest::Variant::classic;
  session.type = contest::MyGameType::FourPlayer;
  session.payoutCoins = 0;
  // Signs in only when there is no connection yet, passing the user's id for both arguments. The
  // start call follows in either case, with no check of the result here.
  if (!cloud->Rooms().is_connected()) cloud->CloudLogin(session.UserID, session.UserID);
  cloud->startGame();
}

}  // namespace

offlineplay::HomeManager& build_home_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "HomePanel", {720, 1000}, PanelKind::Plain);
  auto& home = panel.add_component<offlineplay::HomeManager>(parts.session.table);
  // The handlers below copy this pointer, so they do not depend on `parts` or on this local
  // variable after the function returns.
  auto* menu = &parts.menu;
  home.menuManager = menu;
  menu->HomePanel = &panel;
  add_label(panel, "Title", "LUDO", {0, 380}, 96);
  add_action(panel, "OnlineMode", "Play online", {0, 220}, [&home] { home.OnClick_OnlineMode(); }, {420, 100});
  // Needs both targets: the home controller's method runs first, then the menu's. The other three
  // play modes call the home controller alone.
  add_action(panel, "PrivateRoomMode", "Play with friends", {0, 100}, [&home, menu] {
    home.OnClick_PrivateRoomMode();
    menu->On_PlayWithFriends();
  }, {420, 100});
  add_action(panel, "VsComputerMode", "Play the computer", {0, -20}, [&home] { home.OnClick_VsComputerMode(); }, {420, 100});
  add_action(panel, "OfflineMode", "Pass and play", {0, -140}, [&home] { home.OnClick_OfflineMode(); }, {420, 100});
  add_action(panel, "Spin", "Spin", {-230, -300}, [menu] { menu->On_Spin(); }, {200, 90});
  add_action(panel, "Contest", "Ranks", {0, -300}, [menu] { menu->On_Contest(); }, {200, 90});
  add_action(panel, "Store", "Store", {230, -300}, [menu] { menu->On_Store(1); }, {200, 90});
  add_action(panel, "Friends", "Friends", {-230, -420}, [menu] { menu->On_FriendList(); }, {200, 90});
  add_action(panel, "Profile", "Profile", {0, -420}, [menu] { menu->On_MyProfile(); }, {200, 90});
  add_action(panel, "Settings", "Settings", {230, -420}, [&home] { home.OnClick_Settings(); }, {200, 90});
  // The contest table against the computer, with and without the cloud services, and a public
  // contest table through the room service.
  add_action(panel, "ContestComputer", "Contest vs CPU", {-270, -565}, [&panel] {
    contest::GameManager::Of(panel.app()).PlayComputer(rules::contest::Variant::classic, 4);
  }, {160, 80});
  add_action(panel, "ContestOnline", "Contest online", {-90, -565}, [&panel] { contest_online(panel.app()); }, {160, 80});
  add_action(panel, "ContestOffline", "Contest offline", {270, -565}, [&panel] {
    contest::GameManager::Of(panel.app()).playOffline();
  }, {160, 80});
  return home;
}

}  // namespace scenes

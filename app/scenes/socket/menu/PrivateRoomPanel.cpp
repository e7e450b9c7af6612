/*
 * Builds the popup that offers creating or joining a room with friends, and ties its buttons to
 * the controller that sits on the same panel.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/PlayWithFriendsManager.h"

namespace scenes {

offlineplay::PlayWithFriendsManager& build_private_room_panel(MenuParts& parts) {
  // The defaults of add_panel make this an animated window whose back key looks for a control
  // named "Close".
  auto& panel = add_panel(parts, "PlayWithFriendsPanel", {640, 600});
  auto& friends = panel.add_component<offlineplay::PlayWithFriendsManager>(parts.session.table);
  friends.menuManager = &parts.menu;
  friends.Roommanager = &parts.lobby;
  // The switcher gets the node itself, so it must not outlive the panel.
  parts.menu.PlayWithFriendsPanel = &panel;
  add_label(panel, "Title", "Play with friends", {0, 220}, 44);
  add_action(panel, "CreateRoom", "Create a room", {0, 60}, [&friends] { friends.Open_CreateRoomPanel(); }, {380, 100});
  add_action(panel, "JoinRoom", "Join a room", {0, -80}, [&friends] { friends.Open_JoinRoomPanel(); }, {380, 100});
  add_close(panel, {270, 250}, [&friends] { friends.Return(); });
  return friends;
}

}  // namespace scenes

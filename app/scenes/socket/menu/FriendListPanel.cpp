/*
 * Assembles the friends screen and links it both ways: the controller gets the menu, and the menu
 * gets the panel to switch. The controller is returned so that the caller can link it further.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/shared/EmptyState.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/FriendsManager.h"
#include "app/socket/lobby/MenuManager.h"

namespace scenes {

offlineplay::FriendsManager& build_friend_list_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "FriendListPanel", {640, 900});
  auto& friends = panel.add_component<offlineplay::FriendsManager>();
  friends.menuManager = &parts.menu;
  parts.menu.FriendListPanel = &panel;
  add_label(panel, "Title", "Friends", {0, 390}, 44);
  // The list starts without rows; the empty notice is given both this node and the panel around
  // it.
  auto& rows = panel.add_child("Rows");
  add_empty_state(rows, panel, "No friends yet. Share your referral code from the settings to play together.", {0, 0});
  add_close(panel, {270, 410}, [&friends] { friends.OnExit(); });
  return friends;
}

}  // namespace scenes

/*
 * Builds the panel that shows a private room's code, with one button to enter the room and one to
 * close the panel. The number label starts empty and is handed to the share component, while both
 * buttons go through the friends manager, so no room logic lives here.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/PlayWithFriendsManager.h"
#include "app/socket/lobby/ShareCodeManager.h"

namespace scenes {

offlineplay::ShareCodeManager& build_share_code_panel(MenuParts& parts, offlineplay::PlayWithFriendsManager& friends) {
  auto& panel = add_panel(parts, "JoinRoomLobbyPanel", {640, 520});
  auto& share = panel.add_component<offlineplay::ShareCodeManager>(parts.session.table);
  parts.menu.JoinRoomLobbyPanel = &panel;
  add_label(panel, "Title", "Your room code", {0, 180}, 40);
  share.joinNumber = &add_label(panel, "joinNumber", "", {0, 60}, 56);
  // Both handlers hold `friends` by reference, so the manager has to outlive these buttons.
  add_action(panel, "Enter", "Enter the room", {0, -120}, [&friends] { friends.CreateRoom(); }, {340, 100});
  add_close(panel, {270, 210}, [&friends] { friends.Close_JoinRoomLobbyPanel(); });
  return share;
}

}  // namespace scenes

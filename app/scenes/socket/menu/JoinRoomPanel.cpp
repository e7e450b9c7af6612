/*
 * Builds the screen for entering a private room's code. The join controller gets the session's
 * table choice, the lobby and the input field, while closing is left to the friends controller,
 * which must therefore exist first.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/PlayWithFriendsManager.h"
#include "app/socket/lobby/PrivateJoinManager.h"

namespace scenes {

offlineplay::PrivateJoinManager& build_join_room_panel(MenuParts& parts, offlineplay::PlayWithFriendsManager& friends) {
  auto& panel = add_panel(parts, "JoinRoomPanel", {640, 520});
  auto& join = panel.add_component<offlineplay::PrivateJoinManager>(parts.session.table);
  join.Roommanager = &parts.lobby;
  parts.menu.JoinRoomPanel = &panel;
  add_label(panel, "Title", "Enter the room code", {0, 180}, 40);
  auto& code = add_input(panel, "PrivateRoomValue", "", {0, 40}, {440, 80});
  // Accepts digits only, up to 17 of them. The field starts empty, so the placeholder tells the
  // player what to type.
  code.set_content_type(ui::ContentType::DigitsOnly);
  code.set_character_limit(17);
  code.placeholder = "Room code";
  // The controller reads the code through this pointer, as the join button passes no text.
  join.PrivateRoomValue = &code;
  add_action(panel, "Join", "Join", {0, -120}, [&join] { join.Join(); }, {300, 100});
  add_close(panel, {270, 210}, [&friends] { friends.Close_JoinRoomPanel(); });
  return join;
}

}  // namespace scenes

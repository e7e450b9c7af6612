/*
 * Marks the room as created by this player, which SearchUserManager::Exit reads to choose the
 * panel to return to.
 */
#include "app/socket/lobby/ShareCodeManager.h"

#include "app/platform/ui/Label.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

void ShareCodeManager::on_enable() {
  table_.created_room = true;
  if (joinNumber != nullptr) joinNumber->text = table_.private_room_code;
}

}  // namespace offlineplay

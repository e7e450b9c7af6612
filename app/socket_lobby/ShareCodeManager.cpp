/*
 * On being enabled, marks the session as creating a room and puts its private room id in the
 * label, if set.
 */
#include "app/socket_lobby/ShareCodeManager.h"

#include "app/platform/ui/Label.h"
#include "app/socket_table/GameManager.h"

namespace offlineplay {

void ShareCodeManager::on_enable() {
  auto& session = *GameManager::Instance();
  session.isCreateRoom = true;
  if (joinNumber != nullptr) joinNumber->text = session.PrivateRoomId;
}

}  // namespace offlineplay

#include "app/socket/lobby/ShareCodeManager.h"

#include "app/platform/ui/Label.h"
#include "app/socket/session/GameManager.h"

namespace offlineplay {

void ShareCodeManager::on_enable() {
  auto& session = *GameManager::Instance();
  session.isCreateRoom = true;
  if (joinNumber != nullptr) joinNumber->text = session.PrivateRoomId;
}

}  // namespace offlineplay

/*
 * On exit, hands its own node to the menu's CloseToHome, if a menu is set.
 */
#include "app/socket_lobby/FriendsManager.h"

#include "app/socket_lobby/MenuManager.h"

namespace offlineplay {

void FriendsManager::OnExit() {
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

}  // namespace offlineplay

/*
 * Closes the friend list through the menu, and does nothing while no menu is set.
 */
#include "app/socket/lobby/FriendsManager.h"

#include "app/socket/lobby/MenuManager.h"

namespace offlineplay {

void FriendsManager::OnExit() {
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

}  // namespace offlineplay

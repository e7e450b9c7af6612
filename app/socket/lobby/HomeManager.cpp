/*
 * Turns the home buttons into a mode on the shared table choice and passes the player on through
 * the menu. The mode is written before the menu is called, so the screen that opens can already
 * read it.
 */
#include "app/socket/lobby/HomeManager.h"

#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

void HomeManager::OpenSettingsFor(WIFI mode) {
  table_.mode = mode;
  if (menuManager != nullptr) menuManager->On_MultiplayerModes();
}

void HomeManager::on_enable() { table_.room_id = 0; }

void HomeManager::OnClick_OfflineMode() { OpenSettingsFor(WIFI::offline); }
void HomeManager::OnClick_OnlineMode() { OpenSettingsFor(WIFI::online); }
void HomeManager::OnClick_VsComputerMode() { OpenSettingsFor(WIFI::vsComputer); }
void HomeManager::OnClick_PrivateRoomMode() { table_.mode = WIFI::privateRoom; }

void HomeManager::OnClick_Settings() {
  if (menuManager != nullptr) menuManager->On_Settings();
}

}  // namespace offlineplay

#include "app/socket/lobby/HomeManager.h"

#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/GameManager.h"

namespace offlineplay {
namespace {

void open_settings_for(MenuManager* menu, WIFI mode) {
  GameManager::Instance()->_Wifi = mode;
  if (menu != nullptr) menu->On_MultiplayerModes();
}

}  // namespace

void HomeManager::on_enable() { GameManager::Instance()->RoomID = 0; }

void HomeManager::OnClick_OfflineMode() { open_settings_for(menuManager, WIFI::offline); }
void HomeManager::OnClick_OnlineMode() { open_settings_for(menuManager, WIFI::online); }
void HomeManager::OnClick_VsComputerMode() { open_settings_for(menuManager, WIFI::vsComputer); }
void HomeManager::OnClick_PrivateRoomMode() { GameManager::Instance()->_Wifi = WIFI::privateRoom; }

void HomeManager::OnClick_Settings() {
  if (menuManager != nullptr) menuManager->On_Settings();
}

}  // namespace offlineplay

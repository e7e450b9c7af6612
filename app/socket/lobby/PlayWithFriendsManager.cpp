/*
 * Moves between the private-room screen and its create, join and lobby panels, and passes entering
 * or leaving a room on to the room manager. Opening a panel deactivates this screen's own node, so
 * the way back is scheduled on the menu manager, which stays able to run it.
 */
#include "app/socket/lobby/PlayWithFriendsManager.h"

#include "app/platform/engine/Node.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/TableChoice.h"

namespace offlineplay {

// The game settings arrange themselves by this mode when enabled, so it has to be set before the
// create-room panel opens.
void PlayWithFriendsManager::on_enable() { table_.mode = WIFI::privateRoom; }

void PlayWithFriendsManager::Open_CreateRoomPanel() {
  node().set_active(false);
  MenuManager::Show(CreateRoomPanel);
}

void PlayWithFriendsManager::Open_JoinRoomPanel() {
  node().set_active(false);
  MenuManager::Show(JoinRoomPanel);
}

void PlayWithFriendsManager::Close_CreateRoomPanel() { BackHere(CreateRoomPanel); }
void PlayWithFriendsManager::Close_JoinRoomPanel() { BackHere(JoinRoomPanel); }

void PlayWithFriendsManager::BackHere(engine::Node* panel) {
  if (menuManager == nullptr) return;
  // The node is captured rather than this component, since reactivating it is all the callback
  // does.
  menuManager->CloseThen(panel, [self = &node()] { self->set_active(true); });
}

void PlayWithFriendsManager::CreateRoom() {
  if (Roommanager != nullptr) Roommanager->Join_Room();
  MenuManager::Close(JoinRoomLobbyPanel);
  MenuManager::Show(SearchPanel);
}

void PlayWithFriendsManager::Close_JoinRoomLobbyPanel() {
  // The room is left even when no menu manager is set to switch the panels.
  if (Roommanager != nullptr) Roommanager->LeaveRoom();
  if (menuManager == nullptr) return;
  menuManager->CloseThen(JoinRoomLobbyPanel, [panel = CreateRoomPanel] { MenuManager::Show(panel); });
}

void PlayWithFriendsManager::Return() {
  if (menuManager != nullptr) menuManager->Off_PlayWithFriends();
}

}  // namespace offlineplay

#pragma once
// The private-room screen: create a room (the game settings in their private form), join one by
// code, and the room lobby of the creator that shows the code until the creator enters.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace offlineplay {

class MenuManager;
class RoomManager;
struct TableChoice;

class PlayWithFriendsManager : public engine::Component {
 public:
  explicit PlayWithFriendsManager(TableChoice& table) : table_(table) {}

  MenuManager* menuManager = nullptr;
  RoomManager* Roommanager = nullptr;
  engine::Node* CreateRoomPanel = nullptr;
  engine::Node* JoinRoomPanel = nullptr;
  engine::Node* JoinRoomLobbyPanel = nullptr;
  engine::Node* SearchPanel = nullptr;

  void Open_CreateRoomPanel();
  void Close_CreateRoomPanel();
  void Open_JoinRoomPanel();
  void Close_JoinRoomPanel();
  // The creator enters the room: the search screen replaces the room lobby.
  void CreateRoom();
  // The creator gives the room up and goes back to the create-room panel.
  void Close_JoinRoomLobbyPanel();
  void Return();

 protected:
  void on_enable() override;

 private:
  // Closes `panel` and shows this screen again 0.4 s later.
  void BackHere(engine::Node* panel);

  TableChoice& table_;
};

}  // namespace offlineplay

#pragma once
// The lobby's choices for the next table, written by the menu's screens and read by the table
// when it is laid out: mode, variant, seats, colours and names, what the table is played for,
// and the server room with its members.

#include <string>
#include <vector>

#include "app/socket/session/RoomStake.h"
#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

struct TableChoice {
  WIFI mode = WIFI::offline;
  GameMode variant = GameMode::classic;
  GamePlayType seats = GamePlayType::two;
  PlayerType colour = PlayerType::blue;  // the player's own; it picks the board picture
  // A PlayerType value per seat position, position 0 first.
  std::vector<int> colours{1, 2, 3, 4, 5, 6};
  // Display names per seat position in local modes and with computer opponents.
  std::vector<std::string> names{"Player1", "Player2", "Player3", "Player4", "Player5", "Player6"};
  RoomStake stake;
  // An online search fell back to computer opponents: the table runs against the computer but
  // keeps the room's prize.
  bool computer_opponents = false;

  int room_id = 0;
  std::string private_room_code;
  bool created_room = false;  // this device created the private room rather than joined it
  std::vector<UserInfo> members;  // the room's members in the server's order

  // No room yet: number, code, stake and members cleared.
  void ForgetRoom();
};

}  // namespace offlineplay

#pragma once
// A seat at the contest table as the table's flow sees it: who plays it and where it sits on
// screen. Its pawns, home lock and finished pawns are the rules state's; the seat keeps only
// what the screen and the clock add.

#include <string>
#include <utility>

namespace engine {
class Node;
}

namespace contest {

class GameDiceController;
class PlayerAvatarController;
class UpdatePlayerTimer;

struct PlayerObject {
  PlayerObject(std::string seatName, std::string seatId, int member)
      : name(std::move(seatName)), id(std::move(seatId)), actorId(member), isBot(id.find("_BOT") != std::string::npos) {}

  std::string name;
  std::string id;         // backend id; a bot's contains "_BOT"
  int actorId = 0;        // member number in the hosted room; 0 for bots
  bool isBot = false;
  int slot = 0;           // screen slot, 0 at the bottom
  int timerMissed = -1;   // the local player's time-outs, for its removal
  int timerMisseds = -1;  // time-outs shown as red marks on the frame
  engine::Node* frame = nullptr;
  UpdatePlayerTimer* timer = nullptr;
  GameDiceController* dice = nullptr;
  PlayerAvatarController* avatar = nullptr;
};

}  // namespace contest

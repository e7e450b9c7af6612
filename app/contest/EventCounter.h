#pragma once
// What this device has sent to the table's room, so that its own roll or move is recognised when
// it comes back, and the automatic plays left to its player.

#include <string>

namespace contest {

struct EventCounter {
  static constexpr int kAutoMoves = 5;

  std::string myID;              // the local backend id, set when the first event is sent
  bool myDiceRolled = false;
  bool myPawnMoved = false;
  int MyIndexInPlayerArray = -1;
  int autoMovesCount = kAutoMoves;
  bool LogOut = false;
  int eventsSent = 0;            // numbers the ids of the events this device sends

  void ResetALLData() { *this = EventCounter{}; }
};

}  // namespace contest

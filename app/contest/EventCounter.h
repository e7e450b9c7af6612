#pragma once
// What this device has sent to the table's room, so that its own roll or move is recognised when
// it comes back, the numbers that keep its event ids apart for the whole run, and the automatic
// plays left to its player. One per device, held by its session object.

#include <string>

namespace contest {

struct EventCounter {
  static constexpr int kAutoMoves = 5;

  int count = 0;                 // the next event number; never reset while the app runs
  std::string myID;              // the local backend id in event ids, set when the first event is sent
  bool myDiceRolled = false;     // the local player has just rolled
  bool myPawnMoved = false;      // the local player has just moved
  int MyIndexInPlayerArray = -1; // the local seat, recorded at the local move
  bool gameBegan = false;        // the master client has started the game
  int autoMovesCount = kAutoMoves;
  bool LogOut = false;           // the player left by choice: no reconnection
  bool reconnected = false;      // the room connection came back

  int GetCount() { return count++; }
  void ResetCount() { count = 0; }
  void SetID(const std::string& id) { myID = id; }
  const std::string& GetID() const { return myID; }
  bool IsMyPawnMoved() const { return myPawnMoved; }
  void SetMyPawnMoved(bool moved) { myPawnMoved = moved; }
  bool IsMyDiceRolled() const { return myDiceRolled; }
  void SetMyDiceRolled(bool rolled) { myDiceRolled = rolled; }
  bool hasGameBegan() const { return gameBegan; }
  void SetGameBegan(bool began) { gameBegan = began; }
  // The next event id: its number, "_", and the sender's id (12_3471).
  std::string NextEventId() { return std::to_string(GetCount()) + "_" + myID; }

  // Between games: the per-game flags; the event numbers and the leaving choice stay.
  void ResetALLData() {
    myPawnMoved = false;
    myDiceRolled = false;
    gameBegan = false;
    reconnected = false;
    autoMovesCount = kAutoMoves;
    myID.clear();
    MyIndexInPlayerArray = -1;
  }
};

}  // namespace contest

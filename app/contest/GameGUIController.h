#pragma once
// The contest table's conductor: it turns the session's seat lists into seats, waits until
// they are ready, then runs the turn order (whose turn it is, handing it on after a move or a
// time-out, skipping seats that left or finished), ends the game, and leaves the table. The
// order itself is the rules state's: the seat shown to play is the one it names.

#include <array>
#include <string>
#include <vector>

#include "app/contest/PlayerObject.h"
#include "app/contest/TablePlay.h"
#include "app/platform/engine/Component.h"

namespace contest {

class LudoGameController;

class GameGUIController : public engine::Component {
 public:
  static GameGUIController* Instance();

  // The table's sounds for the local player's turn, an opponent's turn, the local winner and a
  // seat that left.
  static constexpr const char* kMyTurnSound = "my_turn";
  static constexpr const char* kOppoTurnSound = "opponent_turn";
  static constexpr const char* kWinSound = "win";
  static constexpr const char* kLeftSound = "player_left";

  std::vector<PlayerObject> playerObjects;
  int myIndex = 0;
  std::string myId;
  int currentPlayerIndex = 0;  // the seat shown to play
  int ActivePlayersInRoom = 0;
  int requiredToStart = 2;
  bool AllPlayersReady = false;
  bool isServer = true;        // this device acts for the table: set on the local turn, cleared on a human opponent's
  std::vector<int> playersFinished;
  bool iFinished = false;
  bool FinishWindowActive = false;
  std::string position;
  std::string CurrentPlayerID;
  int cout1 = -1;  // time-outs of the opponents on slots 1, 2, 3
  int cout = -1;
  int cout2 = -1;
  std::array<double, 3> prizes{};  // first, second and third place

  PlayerObject& CurrentPlayer() { return playerObjects[static_cast<std::size_t>(currentPlayerIndex)]; }
  // The seat whose id that is, or -1.
  int GetPlayerPosition(const std::string& id) const;

  void SetTurn();
  // The turn has been shown to its end: the seat the rules name next plays.
  void SendFinishTurn();
  // The local clock ran out: the turn is skipped.
  void SendSkipedTurn();
  // An opponent's clock ran out on this device (screen slot 1-3): the room's master client
  // skips that seat.
  void ChangeTurn(int oppoSlot);
  // The clock's play for a silent local player; false when there was nothing to play.
  bool AutoPlay(bool autoMoved);
  // The clock takes the silent local player out of the game.
  void TakeOutOfGame();

  void StartTimer();
  void StopTimers();
  void PauseTimers();
  void restartTimer();

  // The seat to play has brought its last needed pawn home.
  void FinishedGame(int seat);
  void SetFinishGame(int seat, bool me);
  void CheckPlayersIfShouldFinishGame();
  void StopAndFinishGame();
  void ShowGameFinishWindow();

  // A member left the room: the seat whose id is its name is treated as disconnected. The
  // one way a departure heard from the room reaches the table.
  void PlayerLeftRoom(const std::string& memberName);
  // A seat went away (it left, or its player disconnected): it plays no more.
  void SeatLeft(int seat);
  // The turn was skipped (its clock ran out): the seat's frame shows a mark.
  void TurnSkipped(int seat);
  void ShowChat(const ChatLine& line);
  // A seat's frame was tapped: its player's window opens.
  void ButtonClick(const std::string& id);
  // The tips beside the end window, shown while the others still play.
  void TIPButton();
  // The share sheet with the app's store link: an invitation, or the player's result.
  void FacebookShare();
  void ShareScreenShot();

  // Leaving the table: back to the menu with place "4" posted; the same without a place; and
  // leaving the room without loading a scene, as when signing out.
  void LeaveGame(bool finishWindow);
  void LeaveGame1(bool finishWindow);
  void LeaveGame2(bool finishWindow);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  engine::Sequence WaitForPlayers();
  // The turn goes on to the seat the rules name, with no announcement.
  void PassTurn();
  void SetUpSeats();
  bool LeaveFirstShowsWindow(bool finishWindow);
  void LeaveRoom();
  void BackToMenu();
  LudoGameController& Table() const;
  void ShareWithStoreLink(const std::string& text);
  UpdatePlayerTimer* CurrentTimer();
};

}  // namespace contest

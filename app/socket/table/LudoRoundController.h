#pragma once
// The table: lays itself out from the session, holds the game as a rules state, decides who
// plays next, ends the game when a seat has won, shows the ranking with the prize split, pays
// the player and returns to the menu. Pawns, squares, dice and seats animate what the rules
// decide and call back here.

#include <functional>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"
#include "rules/socket/GameState.h"

namespace engine {
class Node;
}
namespace ui {
class AudioSource;
class Label;
class Grid;
}  // namespace ui

namespace offlineplay {

class AdsScript;
class GameManager;
class LudoPathController;
class LudoPawnController;
class LudoPlayerController;
class OnlineTableController;

// One board's parts as the scene builder made them.
struct BoardSet {
  engine::Node* Line = nullptr;
  engine::Node* Board = nullptr;
  engine::Node* Pawns = nullptr;
  engine::Node* Yards = nullptr;
  engine::Node* Paths = nullptr;
  std::vector<LudoPlayerController*> players;
  std::vector<LudoPathController*> squares;  // by square id of the board's layout
};

class LudoRoundController : public engine::Component {
 public:
  // The table of the running scene, found by its object name; null when there is none.
  static LudoRoundController* Find(engine::App& app);

  BoardSet set4p;
  BoardSet set6p;
  engine::Node* DiceController = nullptr;  // the six-seat board's central die

  // Sound clip slots, played through the table's one sound player.
  std::string token_start = "token_start";
  std::string token_walk = "token_walk";
  std::string star_path = "star_path";
  std::string token_cut = "token_cut";
  std::string token_finish = "token_finish";
  std::string token_arrow = "token_arrow";

  engine::Node* Loading = nullptr;
  ui::Label* MyPoints = nullptr;
  ui::Label* WinMoneyLabel = nullptr;
  AdsScript* adsmanager = nullptr;
  OnlineTableController* online = nullptr;  // the online part, on the same node
  // Fills the profile card with a seat's record and photo (the card's screen sets it).
  std::function<void(const UserDetail&, const std::string& photo)> ShowProfileCard;
  int TurnId = -1;
  int MoveSteps = 0;
  std::vector<LudoPlayerController*> PlayerControllers;
  std::vector<UserDetail> UserDetails;
  engine::Node* CoinEffect = nullptr;
  engine::Node* Firework = nullptr;
  engine::Node* GameEndPopup = nullptr;
  std::vector<int> Ranking;
  ui::Grid* RankGrid = nullptr;
  int playerCount = 2;
  int diceNumber = 1;  // the die an online server gave for the current turn

  // The game as the rules see it; valid once the first turn has been given.
  rules::socket::GameState state;

  // Gives the turn to the seat the rules name (a random seat for the first turn); online, asks
  // the server for it.
  void OnNext_Turn();
  // The server gave the turn to `seat`: the rules state follows it (a departed member's seat is
  // skipped there, not here).
  void FollowServerTurn(int seat);
  // Puts a pawn on its route at an index, as when a game is restored; the last square of the
  // route finishes it. Errors as the rules state does, changing nothing.
  ludo::Result<void> PlacePawn(int seat, int pawn, std::uint32_t index, std::uint32_t extraLaps = 0,
                               bool homeOpen = false);
  // Called at the end of every move, refused or impossible move and yard start.
  void Initialize_Dices();
  // Switches the seat holding the turn off.
  void TurnOff();
  void OnRank(int winner);
  void ShowRankResult();
  // Counts the coin label up from `current` to `target` in 0.8 s.
  void Counting(int target, int current);
  void IncreaseCoin();
  void CloseRankingPanel();
  void ExitGameScene();
  // Resumes every seat's dial.
  void Replay();

  // `n` in decimal, left-filled with "0" to `width` characters.
  static std::string pad(int n, int width);
  // `n` with thousands separators.
  static std::string thousands(int n);

  // The seat holding the turn, or null before the first turn.
  LudoPlayerController* CurrentSeat() const;
  // The board in play and its squares.
  BoardSet& Board();
  bool is6p() const { return playerCount >= 5; }
  WIFI mode() const;
  GameMode variant() const;
  // The controller of a pawn of the rules state.
  LudoPawnController* Pawn(int seat, int pawn) const;
  LudoPathController* Square(rules::socket::SquareId id);
  // Plays a clip through the table's sound player.
  void PlaySound(const std::string& clip);
  void Vibrate();
  // Whether the game is won and settled.
  bool isOver() const { return state.layout != nullptr && state.phase == rules::socket::Phase::over; }

 protected:
  void awake() override;
  void start() override;

 private:
  void LayOut();
  void DressBoard(BoardSet& board, int positions);
  void RegisterSeats();
  engine::Sequence CountUp(int target, int current);
  engine::Sequence ShowEndPopupLater();
  engine::Sequence LeaveAfterClose();
  void AddRankRow(int rank, int seat, int prize);

  GameManager* session_ = nullptr;
  ui::AudioSource* sound_ = nullptr;
  bool leaving_ = false;
};

}  // namespace offlineplay

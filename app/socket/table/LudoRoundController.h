#pragma once
// The table: lays itself out from the session, holds the table's play (the one owner of the
// game on this device) and animates what it announces through its seats, dice, pawns and
// squares, ends the game when a seat has won, shows the ranking with the prize split, pays the
// player and returns to the menu.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"
#include "app/socket/table/TablePlay.h"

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
class LudoDiceController;
class LudoPathController;
class LudoPawnController;
class LudoPlayerController;
class OnlineTableController;
class TableDice;
class TableShow;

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
  LudoRoundController();
  ~LudoRoundController() override;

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
  // Shows a short message over the table that fades by itself (the screen sets it).
  std::function<void(const std::string&)> ShowToast;
  std::vector<LudoPlayerController*> PlayerControllers;
  std::vector<UserDetail> UserDetails;
  engine::Node* CoinEffect = nullptr;
  engine::Node* Firework = nullptr;
  engine::Node* GameEndPopup = nullptr;
  std::vector<int> Ranking;
  ui::Grid* RankGrid = nullptr;
  ui::Label* RankNote = nullptr;  // under the ranking: why the game ended early
  int playerCount = 2;

  // Views of the table's play: the seat holding the turn (-1 before the first), the table's
  // dice value (the roll being played, 0 between turns) and, online, the die the server gave
  // for the current turn.
  int TurnId() const;
  int MoveSteps() const;
  int diceNumber() const;

  // Whether the game has been laid out and its first turn asked for.
  bool started() const { return play_ != nullptr && play_->started(); }
  // The one owner of the game on this device; it exists from the table's start.
  TablePlay& Play() { return *play_; }
  const TablePlay& Play() const { return *play_; }
  const rules::socket::GameState& state() const { return play_->state(); }
  // Dice for a local game in place of the app's generator; before the table starts.
  void UseDice(std::unique_ptr<TableDice> dice);

  // Gives the first turn, or hands the played one on (online, the server gives the next).
  void OnNext_Turn();
  // Called at the end of every move, refused or impossible move and yard start.
  void Initialize_Dices();
  // Switches the seat holding the turn off.
  void TurnOff();
  // The seat holding the turn starts rolling `dice`: online, the player's own roll is announced.
  void RollStarted(const LudoDiceController& dice);
  // `dice` has finished rolling: if it is the die of the seat holding the turn, the roll is played.
  void RollEnded(const LudoDiceController& dice);
  // Starts the roll of a seat's die, as its tap does.
  void RollFor(int seat);
  // Replays the move another device announced for `seat`; false when it names no pawn that moves.
  bool ReplayMove(int seat, protocol::socket::ClientMove named);
  // The player's automatic-play switch, reported to the server.
  void ChangeAutoStatus(bool isAuto);
  // A pawn of `seat` landed on a lone pawn: the seat's quick-variant marker hides.
  void HideQuickMarker(int seat);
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
  // The ranking's word on the members that left: empty, "<name> left the game", or a count.
  static std::string DepartureNote(const std::vector<std::string>& left);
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
  bool isOver() const { return play_ != nullptr && play_->over(); }

 protected:
  void awake() override;
  void start() override;

 private:
  bool HoldsTheTurn(const LudoDiceController& dice) const;

  void LayOut();
  void DressBoard(BoardSet& board, int positions);
  // The player's own seat shows the picture chosen in the menu, in every mode.
  void ShowOwnPhoto();
  void RegisterSeats();
  engine::Sequence CountUp(int target, int current);
  engine::Sequence ShowEndPopupLater();
  engine::Sequence LeaveAfterClose();
  void AddRankRow(int rank, int seat, int prize);

  GameManager* session_ = nullptr;
  ui::AudioSource* sound_ = nullptr;
  std::unique_ptr<TableDice> dice_;
  std::unique_ptr<TableShow> show_;
  std::unique_ptr<TablePlay> play_;
  bool leaving_ = false;
};

}  // namespace offlineplay

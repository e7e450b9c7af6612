#pragma once
// The contest table's controller: it owns the table's play, shows each roll and move it
// announces with the dice's and the pawns' timing, chooses for bots and for a local player with
// one choice, and hands the turn back to the table's flow when a move or a roll has been shown.
// A roll or move received from another device goes straight to Play(): it is shown the same way.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/contest/TableDice.h"
#include "app/contest/TablePlay.h"
#include "app/platform/engine/Component.h"

namespace ui {
class AudioSource;
}

namespace contest {

class GameGUIController;
class LudoPathObjectController;
class LudoPawnController;

class LudoGameController : public engine::Component, public TablePlayListener {
 public:
  static constexpr double kRollShowSeconds = 0.6;   // the dice's rolling animation
  static constexpr double kFinishTurnDelay = 1.0;

  static LudoGameController* Instance();

  // A one-shot sound of the table: moves, captures, turns, the winner.
  void PlaySound(const char* clip);

  // Where the bots' delays are read in the shared list. Sixes in a row and another roll are the
  // rules state's.
  int botCounter = 0;

  // `dice` gives the local player's faces; null draws them from the app's generator.
  void SetDice(std::unique_ptr<TableDice> dice) { dice_ = std::move(dice); }
  ludo::Result<void> StartTable(rules::contest::Variant variant, int seats, int firstSeat, std::uint64_t seed);
  TablePlay& Play() { return *play_; }
  const TablePlay& Play() const { return *play_; }
  bool started() const { return play_ != nullptr; }

  // A new seat's turn is shown: whatever was still being shown of the last one stops there.
  void TurnStarts();
  // The turn's start on the dice: the local player's, another human's, a bot's.
  void setMyTurn();
  void setOpponentTurn();
  void BotTurn();

  // The local player's tap on its dice, and the clock's roll for it (always a six).
  ludo::Result<void> RollDice();
  ludo::Result<void> AutoDiceRollCustom();
  // The local player's move of a pawn: a tap on a highlighted pawn, its only choice, or its clock.
  ludo::Result<void> MakeMove(int pawn);
  // Bit p: pawn p of the local player is highlighted for a tap.
  std::uint8_t highlighted() const { return highlighted_; }
  bool rollShown() const { return rollShown_; }
  bool moving() const { return moving_; }
  void Unhighlight();
  LudoPawnController* Pawn(rules::contest::PawnRef pawn) const;
  // Stands every pawn that is not sliding where the state puts it, with its cap, and shows each
  // seat's home lock while it is closed.
  void LayOutPawns();

  void OnRolled(const rules::contest::RollEvents& events, Origin origin) override;
  void OnMoved(const rules::contest::MoveEvents& events, Origin origin) override;
  void OnSkipped(const rules::contest::SeatEvents& events) override;
  void OnLeft(const rules::contest::SeatEvents& events) override;
  void OnChat(const ChatLine& line) override;

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  engine::Sequence ShowRoll(rules::contest::RollEvents events, Origin origin);
  engine::Sequence ShowMove(rules::contest::MoveEvents events, Origin origin);
  engine::Sequence RollDiceWithDelay(double delay);
  engine::Sequence movePawn(int pawn, double delay);
  engine::Sequence sendFinishTurnWithDelay();
  // The pawn choice once a roll has been shown.
  void HighlightPawnsToMove(const rules::contest::RollEvents& events, Origin origin);
  // The local player's roll: a face from the dice, or the clock's six.
  ludo::Result<void> RollLocal(bool automatic);
  bool CurrentIsBot() const;
  bool CurrentIsLocal() const;
  double NextBotDelay();
  GameGUIController& Gui() const;

  void FindBoard();
  void ShowPawnsMove(const rules::contest::MoveEvents& events);
  bool Sliding(const rules::contest::MoveEvents& events) const;

  std::array<std::array<LudoPawnController*, rules::contest::kPawnsPerSeat>, rules::contest::kMaxSeats> pawns_{};
  std::vector<LudoPathObjectController*> squares_;
  ui::AudioSource* sound_ = nullptr;
  std::unique_ptr<TableDice> dice_;
  std::unique_ptr<TablePlay> play_;
  std::uint8_t highlighted_ = 0;
  bool rollShown_ = false;
  bool moving_ = false;
  bool myMove_ = false;  // the move being shown was made on this device for its player
  unsigned turnToken_ = 0;  // counts the turns shown; a sequence of an earlier turn stops
};

}  // namespace contest

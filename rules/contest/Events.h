#pragma once
// What a step did, for the controllers to animate and announce; the state says the rest.

#include <array>
#include <optional>

#include "rules/contest/GameState.h"

namespace rules::contest {

struct TurnEnd {
  bool extraRoll = false;  // the same seat rolls again
  bool passed = false;     // the turn went to nextSeat
  int nextSeat = 0;        // the seat holding the turn after the step
  bool gameOver = false;   // the step ended the game
};

struct RollEvents {
  int seat = 0;
  int value = 0;
  bool thirdSix = false;          // the third six in a row: no move, the turn went on
  bool noMove = false;            // no pawn could move: the turn went on
  std::uint8_t movable = 0;       // bit p: pawn p may move the roll
  std::optional<int> forcedPawn;  // the pawn that moves without a choice
  TurnEnd turn;                   // filled when the roll ended the turn
};

struct MoveEvents {
  static constexpr int kMaxCaptured = (kMaxSeats - 1) * kPawnsPerSeat;

  PawnRef pawn;                    // the pawn moved
  std::optional<PawnRef> partner;  // its pair partner, moved first by the same squares
  int from = kYard;                // route index before the move; kYard when leaving the yard
  int to = 0;                      // route index after it
  SquareId landedOn = 0;
  std::array<PawnRef, kMaxCaptured> captured{};  // sent back to their yards, last arrival first
  int capturedCount = 0;
  bool homeUnlocked = false;          // the mover's first capture opened its home stretch
  std::optional<PawnRef> joinedWith;  // the pawn it formed a pair with, the mover leading
  bool pairSplit = false;             // the pair landed on a protected square and split
  int reachedHome = 0;                // pawns that arrived home with this move
  bool seatFinished = false;          // the mover's seat has ended its game
  TurnEnd turn;
};

// A step that only hands the turn on or takes a seat out: a skipped turn or a seat leaving.
struct SeatEvents {
  int seat = 0;
  bool pawnsToYard = false;  // the seat left: its pawns went back to the yard
  TurnEnd turn;
};

template <class Events>
struct Outcome {
  GameState state;
  Events events;
};

}  // namespace rules::contest

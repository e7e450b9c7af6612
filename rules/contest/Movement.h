#pragma once
// Which pawns may move for a roll, and the pawn that moves without a choice.

#include <optional>

#include "rules/contest/GameState.h"

namespace rules::contest {

// The number of pawns in a mask of movable pawns (popcount compiles to a library call here).
inline int pawnCount(std::uint8_t mask) {
  return (mask & 1) + (mask >> 1 & 1) + (mask >> 2 & 1) + (mask >> 3 & 1);
}

class Movement {
 public:
  // The movement rule for one pawn and a roll of 1-6, in its seven steps: a yard pawn leaves
  // only on a six, whatever stands on its start square; a pair moves half an even roll; a
  // single never lands on a pair, a pair lands on another seat's pair at once; no pawn passes
  // or lands on a pair; arrival home is exact; a locked home stretch is not entered.
  static bool canMove(const GameState& state, PawnRef pawn, int roll);

  // Bit p set when pawn p of the seat may move the roll.
  static std::uint8_t movablePawns(const GameState& state, int seat, int roll);

  // The pawn that moves without a choice while a roll awaits its move: the only movable pawn,
  // or, when the only movable pawns are the two of one pair, its non-leading member (the
  // leading one goes with it). Nothing when the seat has a choice or no move awaits.
  static std::optional<int> forcedPawn(const GameState& state);

  // The squares a pawn walks for the roll: half of it in a pair, the whole one otherwise.
  static int squaresToWalk(const PawnState& pawn, int roll) {
    return pawn.inPair() ? roll / 2 : roll;
  }
};

}  // namespace rules::contest

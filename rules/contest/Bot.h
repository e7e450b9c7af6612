#pragma once
// A computer-played seat's roll and choice of pawn as pure functions. Every draw comes from
// the generator passed in, which the table seeds; drawn in the same order from the same seed
// (the roll, then the choice), every device of a table plays the same bot moves.

#include "common/Random.h"
#include "rules/contest/GameState.h"

namespace rules::contest {

using ludo::Random;

class Bot {
 public:
  // The bot's roll: 1-6, or 1-4 after two sixes in a row, so a bot never rolls a third six.
  static int roll(const GameState& state, Random& random);

  // The pawn the bot moves while a roll awaits its move: the forced pawn without a draw;
  // otherwise one draw of 0-2, where 2 takes a uniformly drawn movable pawn and 0 or 1 the
  // best-scored one (the first movable pawn on the board, else the first movable). -1 when no
  // move awaits.
  static int choose(const GameState& state, Random& random);

  // A pawn's score for the choice: 300 once it has left the yard, else 0.
  static int moveScore(const PawnState& pawn) { return pawn.onBoard() ? 300 : 0; }
};

}  // namespace rules::contest

#pragma once
// Who plays next and how a local die is drawn.

#include "rules/socket/DiceBlock.h"
#include "common/Random.h"

namespace rules::socket {

using ludo::Random;

struct DieDraw {
  int value = 1;
  bool tripleSixReplaced = false;  // the third six of a block was replaced by 1-4
  bool blockClosedOnSix = false;   // the roll that closed a block of three was a six
};

class Turns {
 public:
  // The seat of the first turn, drawn uniformly among seatCount seats (at least one).
  static int firstSeat(int seatCount, Random& random);

  // The seat after a turn whose table die ended at tableDie: a six (rolled, or given for a
  // capture, an arrow or a pawn home) keeps the turn, anything else passes it on.
  static int nextSeat(int current, int seatCount, int tableDie) {
    // Arithmetic instead of a division or branches: the die is random and the wrap comes
    // every few turns, so either would be mispredicted often.
    const int following = (current + 1) * static_cast<int>(current + 1 < seatCount);
    const int keep = static_cast<int>(tableDie == 6) | static_cast<int>(seatCount <= 0);
    return keep * current + (1 - keep) * following;
  }

  // A local roll of 1-6 counted in the seat's block; a block of three sixes gets 1-4 instead.
  static DieDraw drawDie(DiceBlock& block, Random& random) {
    DieDraw draw{random.between(1, 6), false, false};
    draw.blockClosedOnSix = block.rolls() == 2 && draw.value == 6;
    if (block.record(draw.value)) {
      draw.value = random.between(1, 4);
      draw.tripleSixReplaced = true;
    }
    return draw;
  }
};
// Both run at every turn of every simulated game, so they are inline.

}  // namespace rules::socket

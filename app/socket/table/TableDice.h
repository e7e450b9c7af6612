#pragma once
// Where a table's chance comes from: the seat of the first turn and the die of every roll. A
// local game draws them from the app's generator by the rules; online they are the server's;
// a test scripts them.

#include "common/Random.h"
#include "rules/socket/DiceBlock.h"
#include "rules/socket/Turns.h"

namespace offlineplay {

class TableDice {
 public:
  virtual ~TableDice() = default;
  // The seat of the first turn among `seatCount` seats.
  virtual int firstSeat(int seatCount) = 0;
  // The die of the next roll of a seat whose rolls of the current block of three are counted
  // in `block`.
  virtual rules::socket::DieDraw draw(rules::socket::DiceBlock& block) = 0;
};

// A local game's dice: drawn from the app's generator, a block of three sixes replaced.
class DrawnDice final : public TableDice {
 public:
  explicit DrawnDice(ludo::Random& random) : random_(random) {}
  int firstSeat(int seatCount) override { return rules::socket::Turns::firstSeat(seatCount, random_); }
  rules::socket::DieDraw draw(rules::socket::DiceBlock& block) override {
    return rules::socket::Turns::drawDie(block, random_);
  }

 private:
  ludo::Random& random_;
};

}  // namespace offlineplay

#pragma once
// Where the local player's rolls come from: a uniform draw on the device in play, a script in a
// test. The clock's automatic roll is always a six and needs no source. Bots never draw here:
// their rolls and choices come from the table's own seeded generator, so that a seed replays
// their game.

#include "common/Random.h"

namespace contest {

class TableDice {
 public:
  virtual ~TableDice() = default;
  // The face of the local player's next roll, 1 to 6.
  virtual int draw() = 0;
};

class DrawnDice final : public TableDice {
 public:
  explicit DrawnDice(ludo::Random& random) : random_(random) {}
  int draw() override { return random_.between(1, 6); }

 private:
  ludo::Random& random_;
};

}  // namespace contest

#pragma once
// How a room's prize is shared out by rank at the end of a game.

#include <vector>

#include "common/Result.h"

namespace rules::socket {

using ludo::Error;
using ludo::Result;

class PrizeSplit {
 public:
  // Prize of each rank, winner first. With two seats the winner takes it all; with more, the
  // winner gets 70 % and the second 30 %, each worked out in single precision and rounded
  // to the nearest coin with halves to the even one, the others nothing. The second prize is
  // cut so the two never pay more than the prize. Errors on a negative prize or a seat count
  // outside 2-6.
  static Result<std::vector<int>> byRank(int prize, int seatCount);

  // x rounded to the nearest integer, exact halves to the even neighbour; x must be >= 0.
  static int roundHalfEven(float x);
};

}  // namespace rules::socket

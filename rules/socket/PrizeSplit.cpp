#include "rules/socket/PrizeSplit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rules::socket {

int PrizeSplit::roundHalfEven(float x) {
  const float whole = std::floor(x);
  const float fraction = x - whole;  // exact for floats
  const auto base = static_cast<long long>(whole);
  if (fraction > 0.5f) return static_cast<int>(base + 1);
  if (fraction < 0.5f) return static_cast<int>(base);
  return static_cast<int>(base % 2 == 0 ? base : base + 1);
}

Result<std::vector<int>> PrizeSplit::byRank(int prize, int seatCount) {
  if (prize < 0) return Error{"a prize cannot be negative: " + std::to_string(prize)};
  if (seatCount < 2 || seatCount > 6)
    return Error{"a table has 2 to 6 seats, not " + std::to_string(seatCount)};
  std::vector<int> prizes(static_cast<std::size_t>(seatCount), 0);
  if (seatCount == 2) {
    prizes[0] = prize;
    return prizes;
  }
  const float pot = static_cast<float>(prize);
  prizes[0] = roundHalfEven(pot * 0.7f);
  // Rounding both shares up (a prize of 25 would pay 18 and 8) must not pay out more than
  // the room holds.
  prizes[1] = std::min(prize - prizes[0], roundHalfEven(pot * 0.3f));
  return prizes;
}

}  // namespace rules::socket

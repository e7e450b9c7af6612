#pragma once
// The bots' waits before a roll and before a move, as a list the room's creator draws once and
// every device reads, taken in turn through the table's counter.

#include <vector>

#include "common/Random.h"

namespace rules::contest {

class BotDelays {
 public:
  static constexpr int kCount = 100;

  // kCount delays drawn uniformly in [max(turnSeconds / 10, 1.5), turnSeconds / 8]: 2.0 to 2.5 s
  // for 20-second turns.
  static BotDelays draw(float turnSeconds, ludo::Random& random);

  BotDelays() = default;
  explicit BotDelays(std::vector<float> seconds, float turnSeconds);

  // The wait for a counter's value (the entry after it, wrapping round), which also moves the
  // counter on. A room without a list gives the shortest wait of the drawn range.
  float next(int& counter) const;

  const std::vector<float>& seconds() const { return seconds_; }

  // The shortest and longest wait drawn for a turn's length.
  static float shortest(float turnSeconds);
  static float longest(float turnSeconds) { return turnSeconds * 0.125f; }

 private:
  std::vector<float> seconds_;
  float fallback_ = shortest(20);
};

}  // namespace rules::contest

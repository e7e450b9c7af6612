/*
 * Draws a list of random waits and hands them out one after another, with a fixed shortest wait
 * when the list is empty.
 */
#include "rules/contest/BotDelays.h"

#include <algorithm>

namespace rules::contest {

float BotDelays::shortest(float turnSeconds) { return std::max(turnSeconds / 10, 1.5f); }

BotDelays BotDelays::draw(float turnSeconds, ludo::Random& random) {
  const float low = shortest(turnSeconds);
  // For a 10-second turn an eighth is 1.25 s, below the 1.5 s floor; raising high to low makes
  // every delay 1.5 s.
  const float high = std::max(low, longest(turnSeconds));
  std::vector<float> seconds(kCount);
  for (float& delay : seconds) delay = low + static_cast<float>(random.value()) * (high - low);
  return BotDelays(std::move(seconds), turnSeconds);
}

BotDelays::BotDelays(std::vector<float> seconds, float turnSeconds)
    : seconds_(std::move(seconds)), fallback_(shortest(turnSeconds)) {}

float BotDelays::next(int& counter) const {
  // Counter 99 with 100 delays wraps to entry 0; a counter below -1 would otherwise give a
  // negative position.
  const int at = counter < 0 ? 0 : counter + 1;
  ++counter;
  if (seconds_.empty()) return fallback_;
  return seconds_[static_cast<std::size_t>(at) % seconds_.size()];
}

}  // namespace rules::contest

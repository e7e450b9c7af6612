#pragma once
// One whole game with every seat a bot, from a seed, without a frame loop: for tests,
// benchmarks and the check that a table on the frame loop plays the same game.

#include <cstdint>
#include <vector>

#include "rules/contest/GameState.h"

namespace rules::contest {

struct SimulationConfig {
  Variant variant = Variant::classic;
  int seatCount = 4;
  std::uint64_t seed = 0;
  int firstSeat = 0;
};

struct SimulationResult {
  std::vector<int> finishing;   // seats in finishing order
  std::uint32_t turns = 0;      // rolls made
  std::uint64_t hash = 0;       // of the final state
};

class Simulation {
 public:
  // Plays from the seed to the end (at most kRollLimit rolls): one generator seeded with it
  // gives every bot roll and choice, in that order. The same config always gives the same result. Errors on a seat count other
  // than 2 or 4, or a first seat outside the table.
  static Result<SimulationResult> play(const SimulationConfig& config);
};

}  // namespace rules::contest

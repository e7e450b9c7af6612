#pragma once
// One whole game with every seat automatic, from a seed: for tests, benchmarks and bots.

#include <cstdint>
#include <vector>

#include "rules/socket/GameState.h"

namespace rules::socket {

struct SimulationConfig {
  Variant variant = Variant::classic;
  int seatCount = 4;
  std::uint64_t seed = 0;
  std::uint32_t maxTurns = 20000;  // rolls after which an unfinished game is given up
};

struct SimulationResult {
  bool finished = false;      // a seat won within maxTurns
  std::vector<int> ranking;   // winner first; empty when not finished
  std::uint32_t turns = 0;    // rolls made
  std::uint64_t hash = 0;     // of the final state
};

class Simulation {
 public:
  // Plays from the seed: first seat and every die drawn from one generator, every move the
  // automatic choice. The same config always gives the same result. Errors on a seat count
  // outside 2-6.
  static Result<SimulationResult> play(const SimulationConfig& config);
};

}  // namespace rules::socket

#pragma once
// A whole game with every seat a bot, played from a seed without a frame loop: for tests,
// benchmarks and the check that a table on the frame loop plays the same game.

#include <cstdint>

#include "rules/contest/GameState.h"

namespace rules::contest {

struct SimulationConfig {
  Variant variant = Variant::classic;
  int seatCount = 4;
  std::uint64_t seed = 0;
  int firstSeat = 0;
};

class Simulation {
 public:
  // The final state of the game the seed plays to its end (at most kRollLimit rolls): its
  // finishing order, rolls made (turnCount) and hash. One generator seeded with the seed gives
  // every bot roll and choice, in that order, so the same config always ends the same. Errors
  // on a seat count other than 2 or 4, or a first seat outside the table.
  static Result<GameState> play(const SimulationConfig& config);
};

}  // namespace rules::contest

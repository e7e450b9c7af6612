#include "rules/contest/Simulation.h"

#include "rules/contest/Bot.h"
#include "rules/contest/Steps.h"

namespace rules::contest {

Result<GameState> Simulation::play(const SimulationConfig& config) {
  auto created = GameState::create(config.variant, config.seatCount, config.firstSeat);
  if (!created) return created.failure();
  GameState& state = created.value();
  Random random(config.seed);
  // Bots only roll 1-6 while a roll is awaited and only move a movable pawn, so the steps run
  // without the checks Rules makes for outside input.
  while (state.phase != Phase::over) {
    RollEvents rolled;
    Steps::roll(state, Bot::roll(state, random), rolled);
    if (state.phase != Phase::awaitingMove) continue;
    MoveEvents moved;
    Steps::move(state, Bot::choose(state, random), moved);
  }
  return created;
}

}  // namespace rules::contest

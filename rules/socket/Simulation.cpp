#include "rules/socket/Simulation.h"

#include "rules/socket/Steps.h"
#include "rules/socket/Turns.h"

namespace rules::socket {

Result<SimulationResult> Simulation::play(const SimulationConfig& config) {
  if (config.seatCount < 2 || config.seatCount > kMaxSeats)
    return Error{"a table has 2 to 6 seats"};
  Random random(config.seed);
  auto created = GameState::create(config.variant, config.seatCount,
                                   Turns::firstSeat(config.seatCount, random));
  if (!created) return Error{created.error()};
  GameState& state = created.value();
  // Every roll here is awaited and every move is the automatic choice of an open roll, so the
  // steps run without the checks Rules makes for outside input.
  while (state.phase != Phase::over && state.turnCount < config.maxTurns) {
    RollEvents rolled;
    Steps::roll(state, Turns::drawDie(state.seat(state.turn).dice, random).value, rolled);
    if (rolled.handedBack) continue;
    const auto move = Steps::automaticMove(state);
    if (!move) return Error{"no automatic move for an open roll"};
    MoveEvents moved;
    Steps::move(state, *move, moved);
  }
  SimulationResult result;
  result.finished = state.phase == Phase::over;
  result.ranking = state.ranking();
  result.turns = state.turnCount;
  result.hash = state.hash();
  return result;
}

}  // namespace rules::socket

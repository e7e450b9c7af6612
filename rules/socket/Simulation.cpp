#include "rules/socket/Simulation.h"

#include "rules/socket/ComputerPlayer.h"
#include "rules/socket/Rules.h"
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
  while (state.phase != Phase::over && state.turnCount < config.maxTurns) {
    const auto rolled = Rules::rollInPlace(state, random);
    if (!rolled) return Error{rolled.error()};
    if (rolled->handedBack) continue;
    const auto move = ComputerPlayer::choose(state);
    if (!move) return Error{"no automatic move for an open roll"};
    if (const auto moved = Rules::applyInPlace(state, *move); !moved) return Error{moved.error()};
  }
  SimulationResult result;
  result.finished = state.phase == Phase::over;
  result.ranking = state.ranking();
  result.turns = state.turnCount;
  result.hash = state.hash();
  return result;
}

}  // namespace rules::socket

/*
 * Plays a computer seat from the game state and the caller's generator alone: one function draws
 * the die, the other picks a pawn out of the movable mask.
 */
#include "rules/contest/Bot.h"

#include "rules/contest/Movement.h"

namespace rules::contest {

int Bot::roll(const GameState& state, Random& random) {
  return random.between(1, state.sixesInRow == 2 ? 4 : 6);
}

int Bot::choose(const GameState& state, Random& random) {
  if (state.phase != Phase::awaitingMove || state.movable == 0) return -1;
  if (const auto forced = Movement::forcedPawn(state)) return *forced;
  const unsigned mask = state.movable;
  if (random.below(3) == 2) {
    unsigned pick = random.below(static_cast<std::uint32_t>(pawnCount(state.movable)));
    // The bit test comes first, so pick counts down over movable pawns only: mask 0b1010 with pick
    // 1 passes pawn 1 and returns pawn 3.
    for (int p = 0; p < kPawnsPerSeat; ++p)
      if ((mask >> p & 1u) != 0 && pick-- == 0) return p;
  }
  int best = -1;
  for (int p = 0; p < kPawnsPerSeat; ++p) {
    if ((mask >> p & 1u) == 0) continue;
    const int score = moveScore(state.seat(state.turn).pawns[static_cast<std::size_t>(p)]);
    if (best < 0 || score > moveScore(state.seat(state.turn).pawns[static_cast<std::size_t>(best)]))
      best = p;
  }
  return best;
}

}  // namespace rules::contest

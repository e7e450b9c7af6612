// Speed of the rules core: listing moves, applying one, and whole automatic games.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/socket/ComputerPlayer.h"
#include "rules/socket/Rules.h"
#include "rules/socket/Simulation.h"
#include "rules/socket/Turns.h"

namespace {

using namespace rules::socket;

// Mid-game positions with a roll waiting to be played, taken from automatic games.
std::vector<GameState> openPositions(Variant variant, int seats) {
  std::vector<GameState> positions;
  // Each seed plays one game and yields at most one position, so filling the 256 places may take
  // more than 256 seeds.
  for (std::uint64_t seed = 0; positions.size() < 256; ++seed) {
    Random random(seed);
    GameState state = GameState::create(variant, seats, Turns::firstSeat(seats, random)).value();
    // Stops are spread over turn counts 40 to 239: seed 0 stops at 40, seed 210 at 50.
    const auto stopAt = 40 + seed % 200;
    while (state.phase != Phase::over && state.turnCount < stopAt) {
      if (Rules::rollInPlace(state, random)->handedBack) continue;
      // Leaves between the roll and its move, so the saved position still has the roll to play.
      // With stopAt 40 that is at turnCount 39.
      if (state.turnCount + 1 >= stopAt) break;
      (void)Rules::applyInPlace(state, *ComputerPlayer::choose(state));
    }
    // Drops games that ended early or have no move pending; the benchmarks below call for a move
    // on every position.
    if (state.phase == Phase::awaitingMove) positions.push_back(state);
  }
  return positions;
}

void BM_LegalMoves(benchmark::State& bench) {
  const auto positions = openPositions(Variant::classic, 4);
  std::size_t i = 0;
  for (auto _ : bench) {
    // The index wraps round the positions, and DoNotOptimize keeps the unused result from being
    // optimised away.
    benchmark::DoNotOptimize(Rules::legalMoves(positions[i++ % positions.size()]));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_LegalMoves);

void BM_ApplyMove(benchmark::State& bench) {
  const auto positions = openPositions(Variant::classic, 4);
  std::vector<Move> moves;
  // Moves are chosen before the timed loop, one per position at the same index, so the cost of
  // choosing stays out of the figure.
  for (const auto& state : positions) moves.push_back(*ComputerPlayer::choose(state));
  std::size_t i = 0;
  for (auto _ : bench) {
    const std::size_t at = i++ % positions.size();
    benchmark::DoNotOptimize(Rules::apply(positions[at], moves[at]));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ApplyMove);

void BM_ApplyMoveInPlace(benchmark::State& bench) {
  const auto positions = openPositions(Variant::classic, 4);
  std::vector<Move> moves;
  for (const auto& state : positions) moves.push_back(*ComputerPlayer::choose(state));
  std::size_t i = 0;
  GameState scratch;
  for (auto _ : bench) {
    const std::size_t at = i++ % positions.size();
    // applyInPlace changes its state, so each iteration starts from a fresh copy, and the time
    // includes that copy.
    scratch = positions[at];
    benchmark::DoNotOptimize(Rules::applyInPlace(scratch, moves[at]));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ApplyMoveInPlace);

// Items are whole games: items_per_second is games per second on one core.
void BM_WholeGame(benchmark::State& bench) {
  const auto variant = static_cast<Variant>(bench.range(0));
  const auto seats = static_cast<int>(bench.range(1));
  std::uint64_t seed = 0;
  std::uint64_t turns = 0;
  for (auto _ : bench) {
    // A new seed each iteration makes the result an average over different games, not one game
    // repeated.
    const auto result = Simulation::play({variant, seats, seed++, 20000});
    turns += result->turns;
    benchmark::DoNotOptimize(result->hash);
  }
  bench.SetItemsProcessed(bench.iterations());
  // A plain average, not a rate: games of 280, 300 and 320 turns give 300.
  bench.counters["turns_per_game"] =
      benchmark::Counter(static_cast<double>(turns) / static_cast<double>(bench.iterations()));
}
// The first argument is cast straight to Variant, so it must match an enumerator's value. Variants
// 0 to 2 are compared at four seats, then variant 0 at two and six.
BENCHMARK(BM_WholeGame)
    ->ArgNames({"variant", "seats"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 4})
    ->Args({0, 2})
    ->Args({0, 6});

}  // namespace

BENCHMARK_MAIN();

// Speed of the contest rules core: the movable pawns of a roll, a checked move, and whole
// games with every seat a bot, beside the socket line's whole games in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/contest/Bot.h"
#include "rules/contest/Movement.h"
#include "rules/contest/Rules.h"
#include "rules/contest/Simulation.h"
#include "rules/socket/Simulation.h"

namespace {

namespace contest = rules::contest;

// Mid-game positions with a roll waiting for its move, taken from bot games.
std::vector<contest::GameState> openPositions(contest::Variant variant) {
  std::vector<contest::GameState> positions;
  for (std::uint64_t seed = 0; positions.size() < 256; ++seed) {
    contest::GameState state = contest::GameState::create(variant, 4, 0).value();
    ludo::Random random(seed);
    const auto stopAt = 40 + seed % 200;
    while (state.phase != contest::Phase::over && state.turnCount < stopAt) {
      (void)contest::Rules::rollInPlace(state, contest::Bot::roll(state, random));
      if (state.phase != contest::Phase::awaitingMove) continue;
      if (state.turnCount >= stopAt) break;
      (void)contest::Rules::moveInPlace(state, contest::Bot::choose(state, random));
    }
    if (state.phase == contest::Phase::awaitingMove) positions.push_back(state);
  }
  return positions;
}

void BM_ContestMovablePawns(benchmark::State& bench) {
  const auto positions = openPositions(contest::Variant::master);
  std::size_t i = 0;
  for (auto _ : bench) {
    const contest::GameState& state = positions[i++ % positions.size()];
    benchmark::DoNotOptimize(contest::Movement::movablePawns(state, state.turn, state.die));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ContestMovablePawns);

void BM_ContestMove(benchmark::State& bench) {
  const auto positions = openPositions(contest::Variant::master);
  std::vector<int> pawns;
  ludo::Random random(1);
  for (const auto& state : positions) pawns.push_back(contest::Bot::choose(state, random));
  std::size_t i = 0;
  for (auto _ : bench) {
    const std::size_t at = i++ % positions.size();
    benchmark::DoNotOptimize(contest::Rules::move(positions[at], pawns[at]));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ContestMove);

// Items are whole games: items_per_second is games per second on one core.
template <class Play>
void wholeGames(benchmark::State& bench, Play play) {
  std::uint64_t seed = 0;
  std::uint64_t turns = 0;
  for (auto _ : bench) {
    const auto result = play(seed++);
    turns += result->turns;
    benchmark::DoNotOptimize(result->hash);
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.counters["turns_per_game"] =
      benchmark::Counter(static_cast<double>(turns) / static_cast<double>(bench.iterations()));
}

// variant: 0 classic, 1 master, 2 quick.
void BM_ContestGame(benchmark::State& bench) {
  const auto variant = static_cast<contest::Variant>(bench.range(0));
  const auto seats = static_cast<int>(bench.range(1));
  wholeGames(bench, [&](std::uint64_t seed) { return contest::Simulation::play({variant, seats, seed}); });
}
BENCHMARK(BM_ContestGame)
    ->ArgNames({"variant", "seats"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 4})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2});

// The socket line's games of the same sizes: variant 0 classic, 1 quick, 2 arrow.
void BM_SocketGame(benchmark::State& bench) {
  const auto variant = static_cast<rules::socket::Variant>(bench.range(0));
  const auto seats = static_cast<int>(bench.range(1));
  wholeGames(bench, [&](std::uint64_t seed) {
    return rules::socket::Simulation::play({variant, seats, seed, 20000});
  });
}
BENCHMARK(BM_SocketGame)
    ->ArgNames({"variant", "seats"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 4})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2});

}  // namespace

BENCHMARK_MAIN();

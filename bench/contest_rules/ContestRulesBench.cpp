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

struct PlayedGame {
  std::uint32_t rolls = 0;
  std::uint64_t hash = 0;
};

// Registers name/variant:V/seats:N for the three variants of each line at two and four seats.
// Items are whole games: items_per_second is games per second on one core.
template <class Play>
void registerWholeGames(const char* name, Play play) {
  auto* registered = benchmark::RegisterBenchmark(name, [play](benchmark::State& bench) {
    const auto variant = static_cast<int>(bench.range(0));
    const auto seats = static_cast<int>(bench.range(1));
    std::uint64_t seed = 0;
    std::uint64_t rolls = 0;
    for (auto _ : bench) {
      const PlayedGame game = play(variant, seats, seed++);
      rolls += game.rolls;
      benchmark::DoNotOptimize(game.hash);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["turns_per_game"] =
        benchmark::Counter(static_cast<double>(rolls) / static_cast<double>(bench.iterations()));
  });
  registered->ArgNames({"variant", "seats"});
  for (const int seats : {4, 2})
    for (const int variant : {0, 1, 2}) registered->Args({variant, seats});
}

// Contest variants: 0 classic, 1 master, 2 quick. Socket variants: 0 classic, 1 quick, 2 arrow.
const bool kRegistered = [] {
  registerWholeGames("BM_ContestGame", [](int variant, int seats, std::uint64_t seed) {
    const auto state =
        contest::Simulation::play({static_cast<contest::Variant>(variant), seats, seed});
    return PlayedGame{state->turnCount, state->hash()};
  });
  registerWholeGames("BM_SocketGame", [](int variant, int seats, std::uint64_t seed) {
    const auto result = rules::socket::Simulation::play(
        {static_cast<rules::socket::Variant>(variant), seats, seed, 20000});
    return PlayedGame{result->turns, result->hash};
  });
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

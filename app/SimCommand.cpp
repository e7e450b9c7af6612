#include "app/SimCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <spdlog/spdlog.h>

#include "app/TableGame.h"

namespace app {
namespace {

const std::map<std::string, offlineplay::GameMode> kVariants{
    {"classic", offlineplay::GameMode::classic},
    {"quick", offlineplay::GameMode::quick},
    {"arrow", offlineplay::GameMode::arrow}};

}  // namespace

CLI::App& add_sim_command(CLI::App& cli, SimOptions& options) {
  auto& sim = *cli.add_subcommand("sim", "play whole local games with every seat automatic");
  sim.add_option("--seats", options.seats, "seats at the table (the board follows)")->capture_default_str()->check(CLI::Range(2, 6));
  sim.add_option("--variant", options.variant, "classic, quick or arrow")->capture_default_str()->check(CLI::IsMember({"classic", "quick", "arrow"}));
  sim.add_option("--seed", options.seed, "seed of the first game; game i uses seed + i")->capture_default_str();
  sim.add_option("--games", options.games, "games to play")->capture_default_str()->check(CLI::Range(1, 1000000));
  sim.add_option("--fps", options.fps, "frames per virtual second")->capture_default_str()->check(CLI::Range(1.0, 1000.0));
  sim.add_option("--max-turns", options.maxTurns, "rolls after which a game counts as stuck")->capture_default_str()->check(CLI::Range(1u, 100000000u));
  sim.add_option("--data", options.data_folder, "the devices' data folder")->capture_default_str();
  return sim;
}

int run_sim(const SimOptions& options) {
  const auto variant = kVariants.find(options.variant);
  if (variant == kVariants.end()) {
    fmt::print(stderr, "unknown variant \"{}\"\n", options.variant);
    return 2;
  }
  // The table's trace lines would drown the report.
  spdlog::set_level(spdlog::level::warn);
  std::map<int, int> wins;
  int finished = 0;
  int stuck = 0;
  std::uint64_t turns = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int g = 0; g < options.games; ++g) {
    const TableGameConfig config{.seats = options.seats, .variant = variant->second,
                                 .seed = options.seed + static_cast<std::uint64_t>(g),
                                 .frameSeconds = 1.0 / options.fps, .maxTurns = options.maxTurns};
    const auto played = play_table_game(config, options.data_folder);
    if (!played) {
      fmt::print(stderr, "game {}: {}\n", g, played.error());
      return 2;
    }
    const TableGameResult& game = played.value();
    turns += game.turns;
    if (!game.finished) {
      ++stuck;
      fmt::print("game {}: STUCK after {} turns, hash {:016x}\n", g, game.turns, game.hash);
      continue;
    }
    ++finished;
    ++wins[game.ranking.front()];
    fmt::print("game {}: winner seat {}, ranking {}, turns {}, hash {:016x}\n", g, game.ranking.front(),
               fmt::join(game.ranking, " "), game.turns, game.hash);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  fmt::print("games finished: {} of {} ({} stuck)\n", finished, options.games, stuck);
  for (const auto& [seat, count] : wins) fmt::print("winner seat {}: {}\n", seat, count);
  fmt::print("average turns: {:.1f}\n", static_cast<double>(turns) / options.games);
  fmt::print("games per second: {:.2f}\n", seconds > 0 ? options.games / seconds : 0.0);
  return stuck == 0 ? 0 : 1;
}

}  // namespace app

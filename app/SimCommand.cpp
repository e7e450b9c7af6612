/*
 * Runs a batch of automatic games from the command line and sums them up. The options are first
 * turned into a single function from seed to result, so the loop that plays, counts and prints
 * does not know which of the two tables it drives. Games run one after another, each with its own
 * seed. A game that gets stuck is counted and the batch goes on, while one that returns an error
 * ends it.
 */
#include "app/SimCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <functional>
#include <map>
#include <spdlog/spdlog.h>

#include "app/ContestTableGame.h"
#include "app/TableGame.h"

namespace app {
namespace {

// The two lines have separate variant types, so each has its own table of names; "arrow" exists
// only here and "master" only in the contest table.
const std::map<std::string, offlineplay::GameMode> kSocketVariants{
    {"classic", offlineplay::GameMode::classic},
    {"quick", offlineplay::GameMode::quick},
    {"arrow", offlineplay::GameMode::arrow}};
const std::map<std::string, rules::contest::Variant> kContestVariants{
    {"classic", rules::contest::Variant::classic},
    {"master", rules::contest::Variant::master},
    {"quick", rules::contest::Variant::quick}};

using PlayGame = std::function<ludo::Result<TableGameResult>(std::uint64_t seed)>;

// The line's game for the options, or a message naming what the line refuses.
ludo::Result<PlayGame> game_of_line(const SimOptions& options) {
  // At the default 10 fps a frame lasts 0.1 virtual seconds.
  const double frame = 1.0 / options.fps;
  if (options.line == "contest") {
    const auto variant = kContestVariants.find(options.variant);
    // The command line accepts the names of both lines, so "arrow" with the contest line gets as
    // far as this and is refused here.
    if (variant == kContestVariants.end()) return ludo::Error{fmt::format("the contest line has no variant \"{}\"", options.variant)};
    // The flag allows 2 to 6 seats for the sake of the socket table, so 3, 5 and 6 have to be
    // turned away for this line.
    if (options.seats != 2 && options.seats != 4) return ludo::Error{"a contest table has 2 or 4 seats"};
    // Captures by value, which copies the options themselves and not the reference, so the
    // function stays valid after the caller's options are gone.
    return PlayGame{[=, v = variant->second](std::uint64_t seed) {
      return play_contest_game({.variant = v, .seats = options.seats, .seed = seed, .frameSeconds = frame,
                                .maxTurns = options.maxTurns}, options.data_folder);
    }};
  }
  const auto variant = kSocketVariants.find(options.variant);
  if (variant == kSocketVariants.end()) return ludo::Error{fmt::format("unknown variant \"{}\"", options.variant)};
  return PlayGame{[=, v = variant->second](std::uint64_t seed) {
    return play_table_game({.seats = options.seats, .variant = v, .seed = seed, .frameSeconds = frame,
                            .maxTurns = options.maxTurns}, options.data_folder);
  }};
}

}  // namespace

// CLI11 writes into the fields when the command line is parsed, so the options must still exist
// then. Their values at this call become the defaults shown in the help.
CLI::App& add_sim_command(CLI::App& cli, SimOptions& options) {
  auto& sim = *cli.add_subcommand("sim", "play whole local games with every seat automatic");
  sim.add_option("--line", options.line, "socket or contest: the table to play")->capture_default_str()->check(CLI::IsMember({"socket", "contest"}));
  sim.add_option("--seats", options.seats, "seats at the table (the board follows)")->capture_default_str()->check(CLI::Range(2, 6));
  // Checks against the names of both lines together, as one check cannot see which line was
  // chosen; game_of_line narrows it down.
  sim.add_option("--variant", options.variant, "socket: classic, quick or arrow; contest: classic, master or quick")->capture_default_str()->check(CLI::IsMember({"classic", "quick", "arrow", "master"}));
  sim.add_option("--seed", options.seed, "seed of the first game; game i uses seed + i")->capture_default_str();
  sim.add_option("--games", options.games, "games to play")->capture_default_str()->check(CLI::Range(1, 1000000));
  sim.add_option("--fps", options.fps, "frames per virtual second")->capture_default_str()->check(CLI::Range(1.0, 1000.0));
  sim.add_option("--max-turns", options.maxTurns, "rolls after which a game counts as stuck")->capture_default_str()->check(CLI::Range(1u, 100000000u));
  sim.add_option("--data", options.data_folder, "the devices' data folder")->capture_default_str();
  return sim;
}

// Options that do not fit together are refused before any game is played, with the same exit code
// 2 that a failing game gives.
int run_sim(const SimOptions& options) {
  const auto play = game_of_line(options);
  if (!play) {
    fmt::print(stderr, "{}\n", play.failure().message);
    return 2;
  }
  // The table's trace lines would drown the report.
  spdlog::set_level(spdlog::level::warn);
  std::map<int, int> wins;
  int finished = 0;
  int stuck = 0;
  std::uint64_t turns = 0;
  std::uint64_t frames = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int g = 0; g < options.games; ++g) {
    // With a first seed of 1, game 3 uses seed 4, so a single game can be repeated alone by
    // passing that seed with one game.
    const auto played = play.value()(options.seed + static_cast<std::uint64_t>(g));
    if (!played) {
      fmt::print(stderr, "game {}: {}\n", g, played.failure().message);
      return 2;
    }
    const TableGameResult& game = played.value();
    // Added before the stuck test, so the averages below include the stuck games.
    turns += game.turns;
    frames += game.frames;
    if (!game.finished) {
      ++stuck;
      fmt::print("game {}: STUCK after {} turns, hash {:016x}\n", g, game.turns, game.hash);
      continue;
    }
    ++finished;
    // A seat's count starts at zero on its first win. The map is ordered, so the summary lists
    // winners by seat number, and seats without a win are left out.
    ++wins[game.ranking.front()];
    fmt::print("game {}: winner seat {}, ranking {}, turns {}, hash {:016x}\n", g, game.ranking.front(),
               fmt::join(game.ranking, " "), game.turns, game.hash);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  fmt::print("games finished: {} of {} ({} stuck)\n", finished, options.games, stuck);
  for (const auto& [seat, count] : wins) fmt::print("winner seat {}: {}\n", seat, count);
  // Divides by all games asked for, finished or stuck; the flag's range keeps that number at 1 or
  // more.
  fmt::print("average turns: {:.1f}\n", static_cast<double>(turns) / options.games);
  fmt::print("games per second: {:.2f}\n", seconds > 0 ? options.games / seconds : 0.0);
  // For example, 2 s over 4000 frames gives 0.5 ms. The time is real time and includes setting up
  // each device.
  fmt::print("time per frame: {:.3f} ms over {} frames\n", frames > 0 ? seconds * 1000 / static_cast<double>(frames) : 0.0, frames);
  return stuck == 0 ? 0 : 1;
}

}  // namespace app

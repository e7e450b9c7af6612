#pragma once
// `ludo sim`: whole local games with every seat automatic, through the table scene of either
// line of play, one line per game and a summary. A game not finished within the turn bound is reported as stuck.

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct SimOptions {
  std::string line = "socket";  // the socket table or the contest table
  int seats = 4;
  std::string variant = "classic";
  std::uint64_t seed = 1;
  int games = 10;
  double fps = 10;
  std::uint32_t maxTurns = 20000;
  std::string data_folder = "data/sim";
};

// Adds the "sim" subcommand with its flags, writing into `options`; returns it.
CLI::App& add_sim_command(CLI::App& cli, SimOptions& options);

// Plays the games; the process exit code: 0 when every game finished, 1 when one got stuck,
// 2 for bad options.
int run_sim(const SimOptions& options);

}  // namespace app

// bench_game_load: many Socket.IO clients against ludo-server game or the Node.js relay; see
// bench/README.md.
#include <CLI/CLI.hpp>

#include "LoadOptions.h"
#include "LoadRun.h"

int main(int argc, char** argv) {
  CLI::App app{"Load generator for the game server: guests in rooms of 2 to 6 seats, playing at a steady rate."};
  game_load::LoadOptions options;
  game_load::add_load_options(app, options);
  CLI11_PARSE(app, argc, argv);
  return game_load::run_load(options);
}

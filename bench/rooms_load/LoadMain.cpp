// bench_rooms_load: many members of rooms of the room service raising events at a steady rate;
// see bench/rooms_load/README.md.
#include <CLI/CLI.hpp>

#include "LoadOptions.h"
#include "LoadRun.h"

int main(int argc, char** argv) {
  CLI::App app{"Load generator for the room service: members in rooms of 2 to 16, each raising events at a steady rate."};
  rooms_load::LoadOptions options;
  rooms_load::add_load_options(app, options);
  CLI11_PARSE(app, argc, argv);
  return rooms_load::run_load(options);
}

/*
 * Binds the command-line flags to the fields of a LoadOptions, with checks on the server kind,
 * counts, room sizes and turn time. The options are held by reference, so they must outlive the
 * parsing.
 */
#include "LoadOptions.h"

#include <CLI/CLI.hpp>
#include <map>

namespace game_load {

void add_load_options(CLI::App& app, LoadOptions& options) {
  const std::map<std::string, ServerKind> kinds = {{"game", ServerKind::game}, {"relay", ServerKind::relay}};
  app.add_option("--server", options.kind, "game (ludo-server game) or relay (the Node.js relay)")
      ->transform(CLI::CheckedTransformer(kinds, CLI::ignore_case));
  bench_load::add_run_options(app, options)->required();
  app.add_option("--connections", options.connections, "client connections")
      ->check(CLI::Range(2, 100'000))
      ->capture_default_str();
  // With the comma as delimiter, 2,6 gives rooms of two and six seats in turn.
  app.add_option("--seats", options.seats, "room sizes, used in turn (2, 4 or 6)")
      ->check(CLI::IsMember({2, 4, 6}))
      ->delimiter(',');
  // The number is read as plain milliseconds and converted by the callback, so the default text
  // has to be supplied by hand.
  app.add_option_function<long>(
         "--turn-ms", [&options](long ms) { options.turn_interval = std::chrono::milliseconds(ms); },
         "shortest time between two turns of one room")
      ->check(CLI::Range(1L, 60'000L))
      ->default_str(std::to_string(options.turn_interval.count()));
}

}  // namespace game_load

/*
 * Adds the room service's own flags to those shared by the load generators, with ranges checked
 * while parsing. The options are held by reference and must outlive the parse.
 */
#include "LoadOptions.h"

#include <CLI/CLI.hpp>
#include <string>

namespace rooms_load {

void add_load_options(CLI::App& app, LoadOptions& options) {
  bench_load::add_run_options(app, options);
  app.add_option("--members", options.members, "members (one connection each)")
      ->check(CLI::Range(2, 200'000))
      ->capture_default_str();
  app.add_option("--room-size", options.room_size, "members of one room")->check(CLI::Range(2, 16))->capture_default_str();
  // Goes through a callback because the target is a duration; the minimum of 1 ms keeps the
  // interval from being zero.
  app.add_option_function<long>(
         "--interval-ms", [&options](long ms) { options.interval = std::chrono::milliseconds(ms); },
         "time between two events of one member")
      ->check(CLI::Range(1L, 60'000L))
      ->default_str(std::to_string(options.interval.count()));
  // Required with --make-key as well, since that flag writes its pair to this folder.
  app.add_option("--key-dir", options.key_dir, "folder of the signing key pair for the members' tokens")->required();
  app.add_flag("--make-key", options.make_key_only, "only make the key pair in --key-dir, then exit");
}

}  // namespace rooms_load

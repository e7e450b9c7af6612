#include "LoadOptions.h"

#include <CLI/CLI.hpp>
#include <map>
#include <memory>

namespace game_load {

namespace {

// CLI11 fills plain values; they are copied into the options once parsing is done.
struct RawOptions {
  long turn_ms = 200;
  long warmup_s = 5;
  long duration_s = 20;
  long setup_s = 300;
};

}  // namespace

void add_load_options(CLI::App& app, LoadOptions& options) {
  auto raw = std::make_shared<RawOptions>();
  const std::map<std::string, ServerKind> kinds = {{"game", ServerKind::game}, {"relay", ServerKind::relay}};
  app.add_option("--server", options.kind, "game (ludo-server game) or relay (the Node.js relay)")
      ->transform(CLI::CheckedTransformer(kinds, CLI::ignore_case));
  app.add_option("--host", options.host, "server address")->capture_default_str();
  app.add_option("--port", options.port, "server port")->required();
  app.add_option("--connections", options.connections, "client connections")
      ->check(CLI::Range(2, 100'000))
      ->capture_default_str();
  app.add_option("--seats", options.seats, "room sizes, used in turn (2, 4 or 6)")
      ->check(CLI::IsMember({2, 4, 6}))
      ->delimiter(',');
  app.add_option("--turn-ms", raw->turn_ms, "shortest time between two turns of one room")
      ->check(CLI::Range(1L, 60'000L))
      ->capture_default_str();
  app.add_option("--threads", options.threads, "client threads")->check(CLI::Range(1u, 64u))->capture_default_str();
  app.add_option("--forming", options.forming_per_thread, "rooms of one thread forming at the same time")
      ->check(CLI::Range(1, 10'000))
      ->capture_default_str();
  app.add_option("--warmup", raw->warmup_s, "seconds of play before measuring")
      ->check(CLI::Range(0L, 3600L))
      ->capture_default_str();
  app.add_option("--duration", raw->duration_s, "seconds measured")->check(CLI::Range(1L, 3600L))->capture_default_str();
  app.add_option("--setup-limit", raw->setup_s, "seconds the sign-in and filling of rooms may take")
      ->check(CLI::Range(1L, 3600L))
      ->capture_default_str();
  app.add_option("--server-pid", options.server_pid, "the server's process id, for its memory per connection");
  app.parse_complete_callback([raw, &options] {
    options.turn_interval = std::chrono::milliseconds(raw->turn_ms);
    options.warmup = std::chrono::seconds(raw->warmup_s);
    options.duration = std::chrono::seconds(raw->duration_s);
    options.setup_limit = std::chrono::seconds(raw->setup_s);
  });
}

}  // namespace game_load

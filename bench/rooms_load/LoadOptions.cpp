#include "LoadOptions.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace rooms_load {

namespace {

// CLI11 fills plain values; they are copied into the options once parsing is done.
struct RawOptions {
  long interval_ms = 100;
  long warmup_s = 3;
  long duration_s = 20;
  long setup_s = 300;
  std::string key_dir;
};

}  // namespace

void add_load_options(CLI::App& app, LoadOptions& options) {
  auto raw = std::make_shared<RawOptions>();
  app.add_option("--host", options.host, "service address")->capture_default_str();
  app.add_option("--port", options.port, "service port");
  app.add_option("--members", options.members, "members (one connection each)")
      ->check(CLI::Range(2, 200'000))
      ->capture_default_str();
  app.add_option("--room-size", options.room_size, "members of one room")->check(CLI::Range(2, 16))->capture_default_str();
  app.add_option("--interval-ms", raw->interval_ms, "time between two events of one member")
      ->check(CLI::Range(1L, 60'000L))
      ->capture_default_str();
  app.add_option("--threads", options.threads, "client threads")->check(CLI::Range(1u, 64u))->capture_default_str();
  app.add_option("--forming", options.forming_per_thread, "rooms of one thread forming at the same time")
      ->check(CLI::Range(1, 10'000))
      ->capture_default_str();
  app.add_option("--warmup", raw->warmup_s, "seconds of events before measuring")
      ->check(CLI::Range(0L, 3600L))
      ->capture_default_str();
  app.add_option("--duration", raw->duration_s, "seconds measured")->check(CLI::Range(1L, 3600L))->capture_default_str();
  app.add_option("--setup-limit", raw->setup_s, "seconds the sign-in and filling of rooms may take")
      ->check(CLI::Range(1L, 3600L))
      ->capture_default_str();
  app.add_option("--server-pid", options.server_pid, "the service's process id, for its memory per connection");
  app.add_option("--key-dir", raw->key_dir, "folder of the signing key pair for the members' tokens")->required();
  app.add_flag("--make-key", options.make_key_only, "only make the key pair in --key-dir, then exit");
  app.parse_complete_callback([raw, &options] {
    options.interval = std::chrono::milliseconds(raw->interval_ms);
    options.warmup = std::chrono::seconds(raw->warmup_s);
    options.duration = std::chrono::seconds(raw->duration_s);
    options.setup_limit = std::chrono::seconds(raw->setup_s);
    options.key_dir = raw->key_dir;
  });
}

}  // namespace rooms_load

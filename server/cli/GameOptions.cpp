/*
 * Registers the game service's flags by two routes. Most write straight into the caller's
 * settings; four go into a RawGameOptions object first and reach the settings through the
 * command's parse-complete callback. Until that callback has run, the port, data folder, push
 * period and handshake timeout in the settings are not those of the command line.
 */
#include "server/cli/GameOptions.h"

#include <CLI/CLI.hpp>
#include <chrono>

#include "server/cli/AuthOptions.h"

namespace ludo_server {

namespace {

// CLI11 fills plain values; these are copied into the settings once parsing is done.
struct RawGameOptions {
  // These initial values are the effective defaults: the callback copies all four fields whether
  // or not a flag was given, replacing what GameSettings held. The push period is ten minutes and
  // the handshake timeout ten seconds.
  unsigned port = 5000;
  std::string data_dir = "data";
  long push_seconds = 600;
  long handshake_ms = 10'000;
};

}  // namespace

void add_game_options(CLI::App& command, socket_game::GameSettings& settings) {
  // The options keep references to these fields after this function returns. The callback's copy
  // of the shared pointer keeps the object alive as long as the command holds the callback.
  auto raw = std::make_shared<RawGameOptions>();
  command.add_option("--host", settings.host, "address to listen on")->envname("LUDO_HOST")->capture_default_str();
  command.add_option("--port", raw->port, "Socket.IO and HTTP port (0: any free port)")
      ->envname("LUDO_GAME_PORT")
      ->check(CLI::Range(0u, 65535u))
      ->capture_default_str();
  command.add_option("--storage", settings.storage, "storage URL: sqlite:PATH or postgresql://... (default: DATA_DIR/game.db)")
      ->envname("LUDO_STORAGE");
  command.add_option("--data-dir", raw->data_dir, "folder of the SQLite file and stored pictures")
      ->envname("LUDO_DATA_DIR")
      ->capture_default_str();
  command.add_option("--public-url", settings.public_url, "base URL clients use for served pictures (default: http://HOST:PORT)")
      ->envname("LUDO_PUBLIC_URL");
  command.add_option("--threads", settings.threads, "server threads")
      ->envname("LUDO_GAME_THREADS")
      ->check(CLI::Range(1u, 64u))
      ->capture_default_str();
  command.add_option("--push-seconds", raw->push_seconds, "period of the tournament and withdrawal pushes")
      ->envname("LUDO_PUSH_SECONDS")
      ->check(CLI::Range(1L, 86'400L))
      ->capture_default_str();
  // Added unconditionally, like --host and --data-dir above, so another service that shares this
  // command must leave them out.
  add_identity_key_options(command, settings.identity_public_key, settings.identity_public_key_file);
  command.add_option("--signup-points", settings.lobby.signup_points, "points a new account starts with")
      ->envname("LUDO_SIGNUP_POINTS")
      ->check(CLI::Range(0L, 1'000'000L))
      ->capture_default_str();
  command.add_option("--spin-period", settings.lobby.spin_period_seconds, "seconds between two spins")
      ->envname("LUDO_SPIN_PERIOD")
      ->check(CLI::Range(1L, 30L * 86'400L))
      ->capture_default_str();
  // The delimiter splits one value at its commas, so a single flag or the environment variable can
  // list several origins.
  command.add_option("--allowed-origins", settings.allowed_origins,
                     "web pages that may call the game server from another origin, as scheme://host[:port] "
                     "or * (default: none, same-origin only)")
      ->envname("LUDO_ALLOWED_ORIGINS")
      ->delimiter(',');
  command.add_option("--handshake-timeout-ms", raw->handshake_ms,
                     "time a new connection has for its namespace connect")
      ->envname("LUDO_HANDSHAKE_TIMEOUT_MS")
      ->check(CLI::Range(100L, 600'000L))
      ->capture_default_str();
  command.add_option("--max-connections-per-address", settings.max_connections_per_address,
                     "sessions one client address may hold open at once")
      ->envname("LUDO_MAX_CONNECTIONS_PER_ADDRESS")
      ->check(CLI::Range(std::size_t{1}, std::size_t{1'000'000}))
      ->capture_default_str();
  command.add_option("--max-sockets-per-address", settings.max_sockets_per_address,
                     "TCP connections one client address may hold open at once")
      ->envname("LUDO_MAX_SOCKETS_PER_ADDRESS")
      ->check(CLI::Range(std::size_t{1}, std::size_t{1'000'000}))
      ->capture_default_str();
  // A fractional rate is allowed: the lower limit of 0.001 means one new session in 1000 seconds.
  command.add_option("--handshakes-per-second-per-address", settings.handshakes_per_second_per_address,
                     "new sessions one client address may open a second")
      ->envname("LUDO_HANDSHAKES_PER_SECOND_PER_ADDRESS")
      ->check(CLI::Range(0.001, 1e6))
      ->capture_default_str();
  command.add_option("--handshake-burst-per-address", settings.handshake_burst_per_address,
                     "new sessions one client address may open at once before that rate applies")
      ->envname("LUDO_HANDSHAKE_BURST_PER_ADDRESS")
      ->check(CLI::Range(1.0, 1e6))
      ->capture_default_str();
  // Runs once this command's options have been read. A command holds one such callback, and
  // setting another on the same command would replace this one and lose the four copies.
  command.parse_complete_callback([raw, &settings] {
    // The range check on --port has already limited the value to 65535, so the cast to 16 bits
    // drops nothing.
    settings.port = static_cast<std::uint16_t>(raw->port);
    settings.data_dir = raw->data_dir;
    settings.push_period = std::chrono::seconds(raw->push_seconds);
    settings.handshake_timeout = std::chrono::milliseconds(raw->handshake_ms);
  });
}

}  // namespace ludo_server

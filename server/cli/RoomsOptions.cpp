/*
 * Registers the room and chat service's flags, writing into the caller's settings and the limits
 * nested in them. Values whose type matches are bound directly; the port, the key files and the
 * sign-in timeout are converted by small functions that CLI11 calls during the parse. All of them
 * hold references to the settings, which therefore must outlive the parse.
 */
#include "server/cli/RoomsOptions.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <string>
#include <vector>

namespace ludo_server {

void add_rooms_options(CLI::App& command, rooms_server::RoomsSettings& settings, bool shared) {
  // Option functions, not a parse callback: "all" shares its command with the other services'
  // options, and a command holds one parse callback.
  auto& limits = settings.limits;
  // Under "all" the game's options already own both names, and CLI11 refuses a duplicate; the
  // caller copies the two values over after parsing.
  if (!shared) {
    command.add_option("--host", settings.host, "address to listen on")->envname("LUDO_HOST")->capture_default_str();
    command.add_option("--data-dir", settings.data_dir, "folder whose auth/identity.pub (and backend.pub) are trusted")
        ->envname("LUDO_DATA_DIR")
        ->capture_default_str();
  }
  // Read as a wider unsigned so that the range check sees the number as typed: 70000 fails the
  // parse, where a bare cast to 16 bits would turn it into 4464.
  command
      .add_option_function<unsigned>(
          "--rooms-port", [&settings](unsigned port) { settings.port = static_cast<std::uint16_t>(port); },
          "room and chat service WebSocket and HTTP port (0: any free port)")
      ->envname("LUDO_ROOMS_PORT")
      ->check(CLI::Range(0u, 65535u))
      ->default_str(std::to_string(settings.port));
  command.add_option("--rooms-threads", settings.threads, "room service threads")
      ->envname("LUDO_ROOMS_THREADS")
      ->check(CLI::Range(1u, 64u))
      ->capture_default_str();
  // CLI11 gathers repeated flags and comma-separated parts into one vector before calling the
  // function. Because of the delimiter, a path that contains a comma is split in two.
  command
      .add_option_function<std::vector<std::string>>(
          "--trusted-key-file",
          [&settings](const std::vector<std::string>& files) {
            // Replaces the whole list instead of appending, so files named on the command line or
            // in the environment take the place of entries the settings held before.
            settings.trusted_key_files.assign(files.begin(), files.end());
          },
          "a public-key file whose tokens sign users in; repeat for more "
          "(default: DATA_DIR/auth/identity.pub, and DATA_DIR/backend.pub when present)")
      ->envname("LUDO_ROOMS_TRUSTED_KEYS")
      ->delimiter(',');
  command.add_option("--max-rooms", limits.max_rooms, "rooms the service holds at most")
      ->envname("LUDO_ROOMS_MAX_ROOMS")
      ->check(CLI::Range(std::size_t{1}, std::size_t{10'000'000}))
      ->capture_default_str();
  // Unlike most limits here this one is tight: a room can be configured for 255 members at most.
  command.add_option("--max-room-members", limits.max_members, "largest room")
      ->envname("LUDO_ROOMS_MAX_MEMBERS")
      ->check(CLI::Range(1, 255))
      ->capture_default_str();
  command.add_option("--max-clients", settings.max_clients, "connections of the room and chat services together")
      ->envname("LUDO_ROOMS_MAX_CLIENTS")
      ->check(CLI::Range(std::size_t{1}, std::size_t{10'000'000}))
      ->capture_default_str();
  command.add_option("--max-message-bytes", settings.max_message_bytes, "largest request frame")
      ->envname("LUDO_ROOMS_MAX_MESSAGE_BYTES")
      ->check(CLI::Range(std::size_t{256}, std::size_t{16'000'000}))
      ->capture_default_str();
  command.add_option("--max-event-bytes", limits.max_content_bytes, "largest event content, as encoded JSON")
      ->envname("LUDO_ROOMS_MAX_EVENT_BYTES")
      ->check(CLI::Range(std::size_t{16}, std::size_t{16'000'000}))
      ->capture_default_str();
  // Zero is accepted here, while the other numeric limits of rooms and events start at one or
  // higher.
  command.add_option("--max-cached-events", limits.max_cached_events, "events a room's cache holds")
      ->envname("LUDO_ROOMS_MAX_CACHED_EVENTS")
      ->check(CLI::Range(std::size_t{0}, std::size_t{10'000'000}))
      ->capture_default_str();
  command.add_option("--events-per-second", limits.events_per_second, "a member's steady event rate")
      ->envname("LUDO_ROOMS_EVENTS_PER_SECOND")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  command.add_option("--event-burst", limits.event_burst, "events a member may send at once after a pause")
      ->envname("LUDO_ROOMS_EVENT_BURST")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  // The flag is a plain count of milliseconds, from a tenth of a second to ten minutes, and
  // becomes a chrono duration only here.
  command
      .add_option_function<long>(
          "--sign-in-timeout-ms", [&settings](long ms) { settings.sign_in_timeout = std::chrono::milliseconds(ms); },
          "time a new connection has to sign in")
      ->envname("LUDO_ROOMS_SIGN_IN_TIMEOUT_MS")
      ->check(CLI::Range(100L, 600'000L))
      ->default_str(std::to_string(settings.sign_in_timeout.count()));
}

}  // namespace ludo_server

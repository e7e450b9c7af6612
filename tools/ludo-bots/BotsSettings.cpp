/*
 * Turns the command line into BotsSettings in two stages. CLI11 writes plain values straight into
 * a settings object and checks their ranges, while server, seats and variant arrive as text and
 * pass through a chain of functions that each take the settings by value and return a changed copy
 * or an error. The prize is settled last because it can depend on the stake. A failure at either
 * stage gives an outcome without settings, with a message and code 2; a request for help gives the
 * usage text and code 0.
 */
#include "tools/ludo-bots/BotsSettings.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "protocol/socket/StakeTable.h"

namespace bots {

ludo::Result<BotsSettings> with_server(BotsSettings settings, const std::string& address) {
  // The last colon splits host from port, so "a:b:70" gives the host "a:b". A colon at position 0
  // would mean an empty host and is refused.
  const auto colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) return ludo::error("--server wants host:port, not \"" + address + "\"");
  unsigned port = 0;
  const char* first = address.data() + colon + 1;
  const char* last = address.data() + address.size();
  // from_chars stops at the first character that is no digit, so "50x" parses as 50 but leaves end
  // short of last, and an empty port sets ec. "70000" fits an unsigned and is caught by the range
  // test, which must come before the cast to 16 bits.
  const auto [end, ec] = std::from_chars(first, last, port);
  if (ec != std::errc() || end != last || port == 0 || port > 65535)
    return ludo::error("--server has no usable port in \"" + address + "\"");
  settings.host = address.substr(0, colon);
  settings.port = static_cast<std::uint16_t>(port);
  return settings;
}

ludo::Result<BotsSettings> with_seats(BotsSettings settings, const std::string& seats) {
  if (seats == "mixed") {
    settings.seatCycle = {2, 4, 6};
  } else if (seats == "2" || seats == "4" || seats == "6") {
    // The test above lets only one-digit texts through, so '4' - '0' gives 4.
    settings.seatCycle = {seats[0] - '0'};
  } else {
    return ludo::error("--seats is 2, 4, 6 or mixed, not \"" + seats + "\"");
  }
  return settings;
}

ludo::Result<BotsSettings> with_variant(BotsSettings settings, const std::string& variant) {
  using offlineplay::GameMode;
  // Only these three modes are tried, so the name of another mode is refused like an unknown word.
  for (GameMode mode : {GameMode::classic, GameMode::quick, GameMode::arrow}) {
    if (offlineplay::name_of(mode) == variant) {
      settings.variant = mode;
      return settings;
    }
  }
  return ludo::error("--variant is classic, quick or arrow, not \"" + variant + "\"");
}

ParseOutcome parse_command_line(int argc, char** argv) {
  CLI::App app{"Headless devices that play whole online games against a game server."};
  BotsSettings settings;
  std::string server = "127.0.0.1:5000";
  std::string seats = "2";
  std::string variant = "quick";
  // -1 marks a prize that was not given, so --prize 0 still counts as one.
  int prize = -1;
  // The options keep references to these variables and capture_default_str reads them at once, so
  // the defaults must be in place before this point.
  app.add_option("--server", server, "the game server, host:port")->capture_default_str();
  app.add_option("--games", settings.games, "online games played at the same time")
      ->check(CLI::Range(1, 10'000))
      ->capture_default_str();
  app.add_option("--seats", seats, "seats of every game: 2, 4, 6 or mixed")->capture_default_str();
  app.add_option("--variant", variant, "classic, quick or arrow")->capture_default_str();
  app.add_option("--stake", settings.stake, "the room's stake")->check(CLI::NonNegativeNumber)->capture_default_str();
  app.add_option("--prize", prize, "what the server pays for the stake (default: its standard stake table)");
  app.add_option("--rounds", settings.rounds, "games each group plays in turn")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  app.add_option("--fps", settings.fps, "frames a second of every device")->check(CLI::Range(1.0, 1000.0))->capture_default_str();
  app.add_option("--speed", settings.speed, "game seconds per real second")
      ->check(CLI::Range(0.1, 100.0))
      ->capture_default_str();
  app.add_option("--seconds", settings.seconds, "the run gives up after this")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--seed", settings.seed, "seed of the devices' random sources")->capture_default_str();
  app.add_option("--io-threads", settings.ioThreads, "network threads the clients share (0: one each)")
      ->check(CLI::Range(0, 64))
      ->capture_default_str();
  app.add_option("--tick-threads", settings.tickThreads, "threads the devices' frames are ticked on")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_flag("--verbose", settings.verbose, "print the devices' log lines on standard error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports through exceptions only; this is its edge.
    return {std::nullopt, e.get_exit_code() == 0 ? app.help() : e.what(), e.get_exit_code() == 0 ? 0 : 2};
  }
  // Each step runs only if the one before it succeeded, so the first error is the one reported.
  auto parsed = with_server(settings, server);
  if (parsed) parsed = with_seats(*parsed, seats);
  if (parsed) parsed = with_variant(*parsed, variant);
  if (!parsed) return {std::nullopt, parsed.error(), 2};
  BotsSettings done = std::move(parsed).value();
  if (prize >= 0) {
    done.prize = prize;
  } else if (const auto standard = protocol::socket::standard_prize(done.stake)) {
    done.prize = static_cast<int>(*standard);
  } else {
    return {std::nullopt, "no standard room takes a stake of " + std::to_string(done.stake) + "; give --prize", 2};
  }
  return {done, "", 0};
}

}  // namespace bots

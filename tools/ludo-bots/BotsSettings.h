#pragma once
// What one run of ludo-bots plays: how many games at once, of which kind, against which server,
// and how fast the devices' frames go.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/socket/session/SessionTypes.h"
#include "common/Result.h"

namespace bots {

struct BotsSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5000;
  int games = 1;  // played at the same time
  // Seats of each game; "mixed" cycles 2, 4, 6 over the games.
  std::vector<int> seatCycle = {2};
  offlineplay::GameMode variant = offlineplay::GameMode::quick;
  int stake = 0;
  // What the server pays for `stake`; unset: the server's default stake table.
  std::optional<int> prize;
  int rounds = 1;  // games each group plays one after another
  double fps = 20;
  // Game seconds per real second: the table's own waits (4 s automatic rolls) shrink by it.
  double speed = 1;
  double seconds = 1800;  // the whole run gives up after this
  std::uint64_t seed = 1;
  int ioThreads = 2;
  int tickThreads = 1;  // threads the devices' frames are ticked on
  bool verbose = false;  // the devices' log lines, on standard error

  int seatsOf(int game) const { return seatCycle[static_cast<std::size_t>(game) % seatCycle.size()]; }
};

// "host:port"; an error names what is wrong.
ludo::Result<BotsSettings> with_server(BotsSettings settings, const std::string& address);
// "2", "4", "6" or "mixed".
ludo::Result<BotsSettings> with_seats(BotsSettings settings, const std::string& seats);
// "classic", "quick" or "arrow".
ludo::Result<BotsSettings> with_variant(BotsSettings settings, const std::string& variant);

// The settings from the command line; an error carries the usage or what is wrong, and whether
// it was only a request for help.
struct ParseOutcome {
  std::optional<BotsSettings> settings;
  std::string message;
  int exitCode = 0;
};
ParseOutcome parse_command_line(int argc, char** argv);

}  // namespace bots

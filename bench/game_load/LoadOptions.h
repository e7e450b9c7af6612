#pragma once
// What one load run does: which server it talks to, how many clients in rooms of which sizes,
// how fast each room plays, and how long it is measured.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/load_common/RunOptions.h"

namespace CLI {
class App;
}

namespace game_load {

enum class ServerKind : std::uint8_t {
  game,   // ludo-server game: guests sign up and log in; the server referees
  relay,  // the Node.js comparison relay: no accounts, turns handed round as the clients report
};

struct LoadOptions : bench_load::RunOptions {
  ServerKind kind = ServerKind::game;
  int connections = 1000;
  // Room sizes, used in turn room after room.
  std::vector<int> seats = {2, 4, 6};
  // Each room starts a turn at most this often. The server's per-connection rate limit bounds
  // it from below: a two-seat room sends about two events per client and turn.
  std::chrono::milliseconds turn_interval{200};
};

// Adds the flags to `app`; parsing fills `options`.
void add_load_options(CLI::App& app, LoadOptions& options);

}  // namespace game_load

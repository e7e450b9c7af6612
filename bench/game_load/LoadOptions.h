#pragma once
// What one load run does: which server it talks to, how many clients in rooms of which sizes,
// how fast each room plays, and how long it is measured.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace game_load {

enum class ServerKind : std::uint8_t {
  game,   // ludo-server game: guests sign up and log in; the server referees
  relay,  // the Node.js comparison relay: no accounts, turns handed round as the clients report
};

struct LoadOptions {
  ServerKind kind = ServerKind::game;
  std::string host = "127.0.0.1";
  std::uint16_t port = 5000;
  int connections = 1000;
  // Room sizes, used in turn room after room.
  std::vector<int> seats = {2, 4, 6};
  // Each room starts a turn at most this often. The server's per-connection rate limit bounds
  // it from below: a two-seat room sends about two events per client and turn.
  std::chrono::milliseconds turn_interval{200};
  unsigned threads = 4;
  // Rooms of one thread signing in and filling at the same time.
  int forming_per_thread = 16;
  std::chrono::seconds warmup{5};
  std::chrono::seconds duration{20};
  // The server's process, whose memory is read before and after the clients connect; 0: none.
  int server_pid = 0;
  // How long the clients may take to sign in and fill every room.
  std::chrono::seconds setup_limit{300};
};

// Adds the flags to `app`; parsing fills `options`.
void add_load_options(CLI::App& app, LoadOptions& options);

}  // namespace game_load

#pragma once
// `ludo --headless`: one device against the real servers, on the virtual clock. It signs in as a
// guest, plays a short game against the computer (two seats, the quick variant, its own seat on
// automatic play) and goes back to the menu, printing each step as it happens.

#include <cstdint>
#include <string>

#include "app/NetworkServices.h"

namespace app {

struct GuestGameOptions {
  ServerAddress server;
  std::string data_folder = "data/device";
  std::uint64_t seed = 0;
  double fps = 60;
  double network_seconds = 15;  // real time an answer from the servers may take
};

// The process exit code: 0 once the game was played to its end and the menu is back; 1, with the
// reason on stderr, when the servers do not answer, refuse the sign-in or a screen does not come.
int run_guest_game(const GuestGameOptions& options);

}  // namespace app

/*
 * Reads the system clock and cuts the time since its epoch to whole seconds.
 */
#include "server/socket_game/Clock.h"

#include <chrono>

namespace socket_game {

std::int64_t system_unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace socket_game

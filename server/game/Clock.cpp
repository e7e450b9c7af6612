/*
 * Gives wall-clock time in whole Unix seconds, which can jump when the system clock is set.
 */
#include "server/game/Clock.h"

#include <chrono>

namespace game_server {

std::int64_t system_unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace game_server

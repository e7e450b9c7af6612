#pragma once
// Wall-clock time of the game server in Unix seconds, passed in so tests can move it.

#include <cstdint>
#include <functional>

namespace socket_game {

using UnixClock = std::function<std::int64_t()>;

// The system clock.
std::int64_t system_unix_seconds();

}  // namespace socket_game

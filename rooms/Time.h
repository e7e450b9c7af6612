#pragma once
// Time in the room model: milliseconds of the caller's monotonic clock. The model never reads a
// clock; every step that ages something is handed the time, so a test moves time by passing it.

#include <algorithm>
#include <cstdint>
#include <optional>

namespace rooms {

using Millis = std::int64_t;

// The earlier of a deadline that may not exist and one that does.
inline Millis earliest(std::optional<Millis> deadline, Millis other) {
  return deadline ? std::min(*deadline, other) : other;
}

}  // namespace rooms

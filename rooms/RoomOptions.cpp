/*
 * Checks what a client asks for before a room is created or searched for, and reports the first
 * rule broken as a Failure with a readable message. The functions keep no state and change
 * nothing. Property values, property keys of a new room and lobby keys are left to
 * Properties::make().
 */
#include "rooms/RoomOptions.h"

#include <fmt/format.h>

#include <algorithm>

#include "rooms/Properties.h"

namespace rooms {
namespace {

// Both ends are allowed; `what` opens the error message.
Result<void> check_ttl(std::string_view what, Millis ttl, Millis most) {
  if (ttl < 0 || ttl > most)
    return Failure{Reason::invalid, fmt::format("{} must be 0 to {} ms, not {}", what, most, ttl)};
  return {};
}

}  // namespace

Result<void> check_room_settings(const RoomOptions& options, const Limits& limits) {
  if (options.max_members < 1 || options.max_members > limits.max_members) {
    return Failure{Reason::invalid,
                   fmt::format("a room holds 1 to {} members, not {}", limits.max_members, options.max_members)};
  }
  if (auto player = check_ttl("the player time-to-live", options.player_ttl, limits.max_player_ttl); !player) {
    return player;
  }
  return check_ttl("the empty-room time-to-live", options.empty_room_ttl, limits.max_empty_room_ttl);
}

Result<void> check_room_name(std::string_view name, const Limits& limits) {
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and so below 0x20.
    // The cast lets UTF-8 names through: "é" is 0xC3 0xA9 and passes.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  if (name.empty() || name.size() > limits.max_room_name_bytes || control) {
    return Failure{Reason::invalid,
                   fmt::format("a room name is 1 to {} bytes without control characters", limits.max_room_name_bytes)};
  }
  return {};
}

// Unlike a room's own size, 0 is valid here and means any size.
Result<void> check_random_join(const RandomJoin& query, const Limits& limits) {
  if (query.max_members < 0 || query.max_members > limits.max_members) {
    return Failure{Reason::invalid,
                   fmt::format("a random join asks for a size 0 to {}, not {}", limits.max_members, query.max_members)};
  }
  return check_property_keys(query.expected, limits);
}

}  // namespace rooms

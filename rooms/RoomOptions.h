#pragma once
// What a client asks for when it creates a room or joins one at random.

#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/Failure.h"
#include "rooms/Limits.h"

namespace rooms {

struct RoomOptions {
  std::string name;  // empty: the directory names the room
  int max_members = 4;
  boost::json::object properties;
  std::vector<std::string> lobby_keys;  // property keys the lobby lists and random joins match on
  Millis player_ttl = 0;                // a disconnected member keeps its place this long; 0: it leaves
  Millis empty_room_ttl = 0;            // a room without active members lives this long; 0: it ends
  bool open = true;                     // takes new members
  bool visible = true;                  // listed in the lobby and found by random joins
};

struct RandomJoin {
  boost::json::object expected;  // lobby-listed properties the room must hold, all of them equal
  int max_members = 0;           // the room's size; 0: any
};

// Checks the size and the time-to-live values: the size 1 to `limits.max_members`, each
// time-to-live 0 to its limit; `invalid` otherwise. The properties are checked by Properties.
Result<void> check_room_settings(const RoomOptions& options, const Limits& limits);

// A given room name is 1 to `limits.max_room_name_bytes` bytes without control characters;
// `invalid` otherwise.
Result<void> check_room_name(std::string_view name, const Limits& limits);

// A random-join query has a size 0 to `limits.max_members` and keys as a property set has;
// `invalid` otherwise.
Result<void> check_random_join(const RandomJoin& query, const Limits& limits);

}  // namespace rooms

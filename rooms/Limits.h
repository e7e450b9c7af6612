#pragma once
// The bounds of the room model. Everything a client sends is held to these; the defaults suit the
// contest table (rooms of 2 to 4, one hour to rejoin) with room to spare, and a server may set
// its own from its settings.

#include <cstddef>

#include "rooms/Time.h"

namespace rooms {

struct Limits {
  // Event codes are one byte on the wire; 200 and above belong to the service itself.
  static constexpr int max_event_code = 199;

  int max_members = 16;                        // largest room; every room has a bound of 1 or more
  Millis max_player_ttl = 24 * 3'600'000;      // longest a disconnected member keeps its place
  Millis max_empty_room_ttl = 24 * 3'600'000;  // longest a room without active members lives
  std::size_t max_room_name_bytes = 64;
  std::size_t max_user_id_bytes = 128;
  std::size_t max_properties = 32;  // keys in a room's properties, and in a random-join query
  std::size_t max_property_key_bytes = 64;
  std::size_t max_properties_bytes = 8192;  // a room's properties as encoded JSON
  std::size_t max_lobby_keys = 8;
  std::size_t max_content_bytes = 4096;   // one event's content as encoded JSON
  std::size_t max_cached_events = 4096;   // per room; a whole game's moves fit many times
  std::size_t max_cache_bytes = 1 << 20;  // per room, content bytes of the cached events
  int events_per_second = 20;             // a member's steady event rate
  int event_burst = 40;                   // events a member may send at once after a pause
  std::size_t max_rooms = 10000;
  std::size_t max_friend_query = 200;  // user ids in one friend lookup
};

}  // namespace rooms

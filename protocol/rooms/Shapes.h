#pragma once
// The nested records of the room protocol (see Messages.h): a member, a room as a member sees it,
// a room as the lobby lists it, where a friend is. Each is written and read here only.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"

namespace protocol::rooms {

struct Player {
  int actor = 0;
  std::string user_id;
  bool active = true;

  bool operator==(const Player&) const = default;
};

struct RoomState {
  std::string name;
  int max_players = 0;
  bool open = true;
  bool visible = true;
  boost::json::object properties;
  std::vector<Player> players;  // active and inactive, in actor order
  int master_actor = 0;
  int local_actor = 0;
};

struct Listing {
  std::string name;
  int player_count = 0;
  int max_players = 0;
  bool open = true;
  boost::json::object properties;  // the lobby-listed ones
};

struct FriendEntry {
  std::string user_id;
  bool online = false;
  std::optional<std::string> room;
};

boost::json::object to_json(const Player& player);
boost::json::object to_json(const RoomState& room);
boost::json::object to_json(const Listing& listing);
boost::json::object to_json(const FriendEntry& entry);

// A list of user ids or channel names as a JSON array.
boost::json::array string_array(const std::vector<std::string>& values);

ludo::Result<Player> read_player(const boost::json::object& object);
ludo::Result<RoomState> read_room_state(const boost::json::object& object);
// The lists of a room_list and a friend_list message.
ludo::Result<std::vector<Listing>> read_listings(const boost::json::object& room_list);
ludo::Result<std::vector<FriendEntry>> read_friends(const boost::json::object& friend_list);

}  // namespace protocol::rooms

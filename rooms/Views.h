#pragma once
// What the room model shows of itself: a member, a room as one of its members sees it, a room as
// the lobby lists it, and where a friend is.

#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <vector>

#include "rooms/Time.h"

namespace rooms {

struct MemberInfo {
  int actor = 0;  // 1, 2, 3... in joining order; never reused inside a room
  std::string user_id;
  bool active = true;  // false: disconnected, holding its place until its time-to-live ends

  bool operator==(const MemberInfo&) const = default;
};

struct RoomView {
  std::string name;
  int max_members = 0;
  bool open = true;
  bool visible = true;
  Millis player_ttl = 0;
  Millis empty_room_ttl = 0;
  boost::json::object properties;  // all of them
  std::vector<std::string> lobby_keys;
  std::vector<MemberInfo> members;  // active and inactive, in actor order
  int master_actor = 0;             // 0 while nobody is active
  int local_actor = 0;              // the member this view was made for
};

struct RoomListing {
  std::string name;
  int members = 0;  // places held, by active and inactive members
  int max_members = 0;
  bool open = true;
  boost::json::object properties;  // only the lobby-listed ones
};

struct FriendPlace {
  std::string user_id;
  std::optional<std::string> room;  // the room the user is active in; nothing when in none
};

}  // namespace rooms

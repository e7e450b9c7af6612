/*
 * Turns the room protocol's nested records into JSON objects and back. The writers build an object
 * straight from a record, while the readers run a FieldReader over an object, read every field,
 * and only then ask checked() whether the values may be used. Lists go through read_each, which
 * applies a reader to each element and gives up on the first failure, so a caller gets a complete
 * record or list, or one error, but not a partial result. Error text is prefixed on the way out
 * with what was being read.
 */
#include "protocol/rooms/Shapes.h"

#include <limits>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Wire.h"

namespace protocol::rooms {
namespace {

// Turns off the length bound of FieldReader::text, since no string size can exceed it.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();
// Serves as the upper bound wherever an int is read: FieldReader::integer returns 64 bits, and
// this limit is what keeps the casts to int below from changing the value.
constexpr int kAnyCount = std::numeric_limits<int>::max();

// Must run after the last read from `fields` and before the record is used, because a failed read
// leaves only a fallback in its place. A player without an actor, for instance, holds actor 1
// until this call rejects it.
ludo::Result<void> checked(const FieldReader& fields, std::string_view what) {
  if (fields.ok()) return {};
  return ludo::error(ludo::ErrorKind::bad_input, std::string(what) + ": " + fields.error());
}

// Each element of `array` (null: missing) read by `read`; the first bad one fails the whole list.
template <class T, class Read>
ludo::Result<std::vector<T>> read_each(const boost::json::value* array, std::string_view what, Read read) {
  // A missing key and a value of another type both end as null here, so they share one error. An
  // empty array passes and gives an empty vector.
  const auto* items = array == nullptr ? nullptr : array->if_array();
  if (items == nullptr) return ludo::error(ludo::ErrorKind::bad_input, std::string(what) + " is not an array");
  std::vector<T> out;
  for (const auto& item : *items) {
    const auto* object = item.if_object();
    if (object == nullptr) return ludo::error(ludo::ErrorKind::bad_input, std::string(what) + " holds a non-object");
    auto one = read(*object);
    // The element's own error goes out unchanged, without its position in the list, and the
    // elements read so far are dropped.
    if (!one) return one.failure();
    out.push_back(std::move(one).value());
  }
  return out;
}

}  // namespace

boost::json::object to_json(const Player& player) {
  return {{field::actor, player.actor}, {field::user_id, player.user_id}, {field::active, player.active}};
}

boost::json::object to_json(const RoomState& room) {
  boost::json::array players;
  // Keeps the order of room.players, which a reader gets back unchanged because read_each appends
  // in array order.
  for (const Player& player : room.players) players.push_back(to_json(player));
  return {{field::name, room.name},
          {field::max_players, room.max_players},
          {field::open, room.open},
          {field::visible, room.visible},
          {field::properties, room.properties},
          {field::players, std::move(players)},
          {field::master_actor, room.master_actor},
          {field::local_actor, room.local_actor}};
}

boost::json::object to_json(const Listing& listing) {
  return {{field::name, listing.name},
          {field::player_count, listing.player_count},
          {field::max_players, listing.max_players},
          {field::open, listing.open},
          {field::properties, listing.properties}};
}

boost::json::object to_json(const FriendEntry& entry) {
  boost::json::object out{{field::user_id, entry.user_id}, {field::online, entry.online}};
  // The key is left out when there is no room rather than written as null: read_friends accepts an
  // absent room, but a null one would fail as not a string.
  if (entry.room) out[field::room] = *entry.room;
  return out;
}

boost::json::array string_array(const std::vector<std::string>& values) {
  boost::json::array out;
  for (const std::string& value : values) out.emplace_back(value);
  return out;
}

ludo::Result<Player> read_player(const boost::json::object& object) {
  FieldReader fields(object);
  // Braced initialisers are evaluated left to right, so when several fields are bad, the error
  // names the earliest in this order. An absent active flag counts as true, while one that is not
  // a boolean is an error.
  Player player{static_cast<int>(fields.integer(field::actor, 1, kAnyCount)), fields.text(field::user_id, kAnyLength),
                fields.optional_flag(field::active, true)};
  if (auto valid = checked(fields, "a player"); !valid) return valid.failure();
  return player;
}

ludo::Result<RoomState> read_room_state(const boost::json::object& object) {
  FieldReader fields(object);
  RoomState room;
  room.name = fields.text(field::name, kAnyLength);
  room.max_players = static_cast<int>(fields.integer(field::max_players, 0, kAnyCount));
  room.open = fields.flag(field::open);
  room.visible = fields.flag(field::visible);
  room.properties = fields.optional_object(field::properties);
  // The lower bounds differ: 0 is accepted for the master actor, but the local actor must be at
  // least 1, as in read_player.
  room.master_actor = static_cast<int>(fields.integer(field::master_actor, 0, kAnyCount));
  room.local_actor = static_cast<int>(fields.integer(field::local_actor, 1, kAnyCount));
  if (auto valid = checked(fields, "a room"); !valid) return valid.failure();
  // The list is read from the object itself because FieldReader has no reader for arrays of
  // objects. It comes after the check, so a bad plain field is reported ahead of a bad player, and
  // no players are built for a room already refused.
  auto read = read_each<Player>(object.if_contains(field::players), "the players", read_player);
  if (!read) return read.failure();
  room.players = std::move(read).value();
  return room;
}

ludo::Result<std::vector<Listing>> read_listings(const boost::json::object& room_list) {
  return read_each<Listing>(room_list.if_contains(field::rooms), "the rooms",
                            [](const boost::json::object& object) -> ludo::Result<Listing> {
                              FieldReader fields(object);
                              Listing listing{fields.text(field::name, kAnyLength),
                                              static_cast<int>(fields.integer(field::player_count, 0, kAnyCount)),
                                              static_cast<int>(fields.integer(field::max_players, 0, kAnyCount)),
                                              fields.flag(field::open), fields.optional_object(field::properties)};
                              // The check is made per listing, so a single bad room fails the
                              // whole list instead of being skipped.
                              if (auto valid = checked(fields, "a listed room"); !valid) return valid.failure();
                              return listing;
                            });
}

ludo::Result<std::vector<FriendEntry>> read_friends(const boost::json::object& friend_list) {
  return read_each<FriendEntry>(
      friend_list.if_contains(field::friends), "the friends",
      [](const boost::json::object& object) -> ludo::Result<FriendEntry> {
        FieldReader fields(object);
        FriendEntry entry{fields.text(field::user_id, kAnyLength), fields.flag(field::online), std::nullopt};
        std::string room = fields.optional_text(field::room, kAnyLength);
        // An absent room and an empty string both leave entry.room unset. A room of the wrong type
        // also reads as empty, but the check below still turns it into a failure.
        if (!room.empty()) entry.room = std::move(room);
        if (auto valid = checked(fields, "a friend"); !valid) return valid.failure();
        return entry;
      });
}

}  // namespace protocol::rooms

/*
 * Keeps two maps in step: the rooms by name, and for each active user the name of its room.
 * Requests are checked first and refused before a room changes; creating and joining then end in
 * enter(), leaving and disconnecting in depart(), while rejoin() updates the index itself. The
 * rooms produce the notices, which are handed back to the caller. Changes the lobby may show pass
 * through touch(), which moves the revision. Rooms live in a std::map, so a Room pointer stays
 * good while other rooms come and go, until that room itself is erased.
 */
#include "rooms/Directory.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "rooms/Properties.h"

namespace rooms {
namespace {

// The room a user is active in, from either a const or a mutable directory's maps.
template <class Rooms, class Index>
auto* active_room_in(Rooms& rooms, const Index& index, std::string_view user) {
  // Two lookups, user to room name and name to room; a miss in either gives null.
  auto entry = index.find(user);
  auto room = entry == index.end() ? rooms.end() : rooms.find(entry->second);
  return room == rooms.end() ? nullptr : &room->second;
}

}  // namespace

Directory::Directory(Limits limits) : limits_(limits) {}

Result<Notices> Directory::create(std::string_view user, const RoomOptions& options, Millis now) {
  if (auto entering = check_entering(user); !entering) return entering.failure();
  if (rooms_.size() >= limits_.max_rooms) {
    return Failure{Reason::too_many_rooms, fmt::format("the service holds its most rooms ({})", limits_.max_rooms)};
  }
  if (auto settings = check_room_settings(options, limits_); !settings) return settings.failure();
  std::string name = options.name;
  if (name.empty()) {
    // The number is spent even if the properties are refused below, so generated names can have
    // gaps: after a refused "room-3" the next is "room-4".
    name = next_room_name();
  } else {
    if (auto valid = check_room_name(name, limits_); !valid) return valid.failure();
    if (rooms_.contains(name)) return Failure{Reason::name_taken, fmt::format("a room named {} exists", name)};
  }
  auto properties = Properties::make(options.properties, options.lobby_keys, limits_);
  if (!properties) return properties.failure();
  // The sequence number is taken only here, after the checks have passed, so a lower number means
  // an older room.
  Room& room =
      rooms_.try_emplace(name, name, options, std::move(properties.value()), limits_, rooms_created_++).first->second;
  return enter(room, user, now, Entry::created);
}

Result<Notices> Directory::join(std::string_view user, std::string_view room, Millis now) {
  if (auto entering = check_entering(user); !entering) return entering.failure();
  auto found = room_named(room);
  if (!found) return found.failure();
  // The room must agree beforehand, because enter() has no way to report a refusal.
  if (auto admitted = (*found)->can_admit(user); !admitted) return admitted.failure();
  return enter(**found, user, now, Entry::joined);
}

Result<Notices> Directory::join_random(std::string_view user, const RandomJoin& query, Millis now) {
  if (auto entering = check_entering(user); !entering) return entering.failure();
  if (auto valid = check_random_join(query, limits_); !valid) return valid.failure();
  Room* oldest = nullptr;
  for (auto& [name, room] : rooms_) {
    if (!room.matches(query) || !room.can_admit(user)) continue;
    // The map runs in name order, where "room-10" comes before "room-2", so age has to be compared
    // by sequence over all the rooms.
    if (oldest == nullptr || room.sequence() < oldest->sequence()) oldest = &room;
  }
  if (oldest == nullptr) return Failure{Reason::no_match, "no open room with a free place matches"};
  return enter(*oldest, user, now, Entry::joined);
}

Result<Notices> Directory::rejoin(std::string_view user, std::string_view room) {
  if (auto entering = check_entering(user); !entering) return entering.failure();
  auto found = room_named(room);
  if (!found) return found.failure();
  auto notices = (*found)->rejoin(user);
  if (notices) {
    // The user becomes active only once the room has given the place back; a refused rejoin leaves
    // the index as it was.
    active_room_of_.emplace(user, (*found)->name());
    touch(**found);
  }
  return notices;
}

Result<Notices> Directory::leave(std::string_view user, Millis now) {
  auto room = room_to_use(user);
  if (!room) return room.failure();
  return depart(**room, user, now, false);
}

Notices Directory::disconnect(std::string_view user, Millis now) {
  Room* room = active_room(user);
  return room == nullptr ? Notices{} : depart(*room, user, now, true);
}

Result<Notices> Directory::set_properties(std::string_view user, const boost::json::object& changes) {
  auto room = room_to_use(user);
  if (!room) return room.failure();
  // A copy taken before the change, since the room is altered in place. Comparing it afterwards
  // keeps changes to keys the lobby does not list from moving the revision.
  const boost::json::object listed = (*room)->listing().properties;
  auto notices = (*room)->set_properties(changes);
  if (notices && (*room)->listing().properties != listed) touch(**room);
  return notices;
}

Result<void> Directory::set_open(std::string_view user, bool open) {
  return set_flag(user, [open](Room& room) { room.set_open(open); });
}

Result<void> Directory::set_visible(std::string_view user, bool visible) {
  // A room going out of sight changes the list too, so the change is marked on either side.
  return set_flag(user, [this, visible](Room& room) {
    // Hiding a visible room counts here, before the flag falls; showing a hidden one counts in
    // set_flag(), after it rises.
    touch(room);
    room.set_visible(visible);
  });
}

Result<Notices> Directory::raise_event(std::string_view user, const RaisedEvent& event, Millis now) {
  auto room = room_to_use(user);
  if (!room) return room.failure();
  return (*room)->raise(user, event, now);
}

Notices Directory::expire(Millis now) {
  Notices notices;
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    Room& room = it->second;
    // Members whose place ran out shrink the roster, so comparing sizes before and after tells
    // whether this room changed.
    const std::size_t places = room.roster().size();
    Notices expired = room.expire_members(now);
    notices.insert(notices.end(), std::make_move_iterator(expired.begin()), std::make_move_iterator(expired.end()));
    if (room.roster().size() != places) touch(room);
    if (room.is_over(now)) {
      // Must come before the erase, as touch() reads the room. The user index needs no cleaning
      // here: depart() already dropped each member that went inactive.
      touch(room);
      it = rooms_.erase(it);
    } else {
      ++it;
    }
  }
  return notices;
}

std::optional<Millis> Directory::next_deadline() const {
  std::optional<Millis> next;
  for (const auto& [name, room] : rooms_) {
    if (auto deadline = room.next_deadline()) next = earliest(next, *deadline);
  }
  return next;
}

std::vector<RoomListing> Directory::lobby() const {
  std::vector<const Room*> shown;
  for (const auto& [name, room] : rooms_) {
    if (room.visible()) shown.push_back(&room);
  }
  // Creation order, not the map's name order.
  std::sort(shown.begin(), shown.end(), [](const Room* a, const Room* b) { return a->sequence() < b->sequence(); });
  std::vector<RoomListing> listings;
  for (const Room* room : shown) listings.push_back(room->listing());
  return listings;
}

Result<std::vector<FriendPlace>> Directory::find_friends(const std::vector<std::string>& user_ids) const {
  if (user_ids.size() > limits_.max_friend_query) {
    return Failure{Reason::invalid,
                   fmt::format("{} user ids asked for, at most {}", user_ids.size(), limits_.max_friend_query)};
  }
  std::vector<FriendPlace> places;
  for (const std::string& id : user_ids) {
    // An id that is unknown or inactive is no error: it gets an entry without a room, and a
    // repeated id gets one entry per mention.
    const Room* room = room_of(id);
    places.push_back(FriendPlace{id, room == nullptr ? std::nullopt : std::optional(room->name())});
  }
  return places;
}

const Room* Directory::room_of(std::string_view user) const { return active_room_in(rooms_, active_room_of_, user); }

const Room* Directory::find(std::string_view name) const {
  auto it = rooms_.find(name);
  return it == rooms_.end() ? nullptr : &it->second;
}

Result<void> Directory::check_entering(std::string_view user) const {
  if (user.empty() || user.size() > limits_.max_user_id_bytes) {
    return Failure{Reason::invalid, fmt::format("a user id is 1 to {} bytes", limits_.max_user_id_bytes)};
  }
  // Being active in the very room asked for is refused too, so the callers can add an index entry
  // without meeting an old one.
  if (const Room* room = room_of(user)) {
    return Failure{Reason::already_member, fmt::format("{} is active in room {}", user, room->name())};
  }
  return {};
}

Room* Directory::active_room(std::string_view user) { return active_room_in(rooms_, active_room_of_, user); }

Result<Room*> Directory::room_named(std::string_view name) {
  if (auto valid = check_room_name(name, limits_); !valid) return valid.failure();
  auto found = rooms_.find(name);
  if (found == rooms_.end()) return Failure{Reason::not_found, fmt::format("no room named {}", name)};
  return &found->second;
}

Result<Room*> Directory::room_to_use(std::string_view user) {
  Room* room = active_room(user);
  if (room == nullptr) return Failure{Reason::not_in_room, fmt::format("{} is in no room", user)};
  return room;
}

// Callers have already run check_entering(), and can_admit() unless the room is new. The order
// matters for the index, because emplace() would silently keep an existing entry.
Notices Directory::enter(Room& room, std::string_view user, Millis now, Entry entry) {
  Notices notices = room.admit(std::string(user), now, entry);
  active_room_of_.emplace(user, room.name());
  touch(room);
  return notices;
}

// The user must be active in `room`: its index entry is erased without testing that it was found.
// With `keep_place` the room decides what becomes of the place, but either way the user stops
// being active and may enter another room.
Notices Directory::depart(Room& room, std::string_view user, Millis now, bool keep_place) {
  Notices notices = keep_place ? room.disconnect(user, now) : room.leave(user, now);
  active_room_of_.erase(active_room_of_.find(user));
  touch(room);
  // Last, because `room` refers to nothing once erased; the notices were built before and hold
  // their own strings.
  if (room.is_over(now)) rooms_.erase(rooms_.find(room.name()));
  return notices;
}

// The touch follows the change, so it sees the room's new visibility.
Result<void> Directory::set_flag(std::string_view user, const std::function<void(Room&)>& change) {
  auto room = room_to_use(user);
  if (!room) return room.failure();
  change(**room);
  touch(**room);
  return {};
}

// Counts from "room-1" and skips names that clients chose themselves: if "room-1" is taken, the
// result is "room-2". The counter never goes back, so a generated name is not generated again
// after its room ends.
std::string Directory::next_room_name() {
  std::string name;
  do {
    name = fmt::format("room-{}", ++names_given_);
  } while (rooms_.contains(name));
  return name;
}

// A hidden room is not in the list, so its changes leave the revision alone.
void Directory::touch(const Room& room) {
  if (room.visible()) ++lobby_revision_;
}

}  // namespace rooms

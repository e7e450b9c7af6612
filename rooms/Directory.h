#pragma once
// Every room of the service and the lobby over them: create, join by name or at random, rejoin,
// leave, disconnect, properties, events, friend lookup and the time-to-live step. Pure: no
// clock, no I/O. Each request names the signed-in user making it; what the members must hear
// comes back as notices for the caller to deliver. A user is active in one room at most.

#include <boost/json/object.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/EventCache.h"
#include "rooms/Failure.h"
#include "rooms/Limits.h"
#include "rooms/Notice.h"
#include "rooms/Room.h"
#include "rooms/RoomOptions.h"
#include "rooms/Views.h"

namespace rooms {

class Directory {
 public:
  explicit Directory(Limits limits = {});

  // Creates a room with `user` as its first member (actor 1) and master, named "room-N" when
  // `options.name` is empty. Fails with `invalid` (user id, name, size, time-to-live, property
  // keys), `too_large` (properties), `name_taken`, `already_member` (the user is active in a
  // room) or `too_many_rooms`. Notices: Joined (created) to the user.
  Result<Notices> create(std::string_view user, const RoomOptions& options, Millis now);
  // Joins the room named `room`. Fails with `invalid` (user id, room name), `already_member`,
  // `not_found`, `closed` or `full`. Notices: Joined to the user, MemberEntered to the others, then the
  // room's cache replayed to the user in order.
  Result<Notices> join(std::string_view user, std::string_view room, Millis now);
  // Joins the oldest visible room of the asked size whose lobby properties hold the expected
  // ones and that the user may enter (open, a free place, not a member). Fails with `invalid`
  // (user id, query), `already_member` or `no_match`. Notices as join().
  Result<Notices> join_random(std::string_view user, const RandomJoin& query, Millis now);
  // Takes back the place `user` kept in `room` after disconnecting: same actor number, even in
  // a closed room. Fails with `invalid` (user id, room name), `already_member` (active in a
  // room) or `not_found` (no such room, or no place kept there). Notices as join(), MemberEntered marked rejoined.
  Result<Notices> rejoin(std::string_view user, std::string_view room);
  // The user leaves its room for good. Fails with `not_in_room`. Notices: MasterSwitched when it
  // was master, MemberLeft, to the members left. A room left without active members and without
  // an empty-room time-to-live ends at once.
  Result<Notices> leave(std::string_view user, Millis now);
  // The user's connection is gone: it stays in its room, inactive, for the player time-to-live
  // (leaves at once without one). No notices when it is in no room. Otherwise as leave().
  Notices disconnect(std::string_view user, Millis now);

  // Merges property changes into the user's room (a null value removes a key). Fails with
  // `not_in_room`, `invalid` or `too_large`, changing nothing. Notices: PropertiesChanged to
  // every member, the user too, when something changed.
  Result<Notices> set_properties(std::string_view user, const boost::json::object& changes);
  // A closed room takes no new members (rejoins still come back); a hidden one is not listed
  // nor joined at random, only by name. Fails with `not_in_room`.
  Result<void> set_open(std::string_view user, bool open);
  Result<void> set_visible(std::string_view user, bool visible);
  // Raises an event from the user to the other members of its room. Fails with `not_in_room`,
  // or as Room::raise (`invalid` code, `too_large`, `cache_full`, `rate_limited`), delivering
  // and keeping nothing. Notices: EventDelivered to every other active member.
  Result<Notices> raise_event(std::string_view user, const RaisedEvent& event, Millis now);

  // Ages the rooms to `now`: inactive members whose place ran out are removed (MemberLeft to the
  // members still there), and rooms without active members past their empty-room time-to-live
  // end, with every place they kept.
  Notices expire(Millis now);
  // When expire() next has something to do; nothing while nothing ages.
  std::optional<Millis> next_deadline() const;

  // The visible rooms in creation order, each with only its lobby-listed properties.
  std::vector<RoomListing> lobby() const;
  // Changes whenever the lobby list may have changed, so a caller republishes only then.
  std::uint64_t lobby_revision() const { return lobby_revision_; }
  // For each user id, in the order given, the room it is active in. Fails with `invalid` for
  // more than `limits.max_friend_query` ids.
  Result<std::vector<FriendPlace>> find_friends(const std::vector<std::string>& user_ids) const;

  // The room the user is active in; null when none.
  const Room* room_of(std::string_view user) const;
  // The room of that name; null when none.
  const Room* find(std::string_view name) const;
  std::size_t room_count() const { return rooms_.size(); }
  // Users active in a room now.
  std::size_t active_member_count() const { return active_room_of_.size(); }
  const Limits& limits() const { return limits_; }

 private:
  // A user id that may enter a room: valid, and active in none.
  Result<void> check_entering(std::string_view user) const;
  Room* active_room(std::string_view user);
  // The room of a given name: `invalid` for a malformed name, `not_found` for none.
  Result<Room*> room_named(std::string_view name);
  // The room the user is active in: `not_in_room` for none.
  Result<Room*> room_to_use(std::string_view user);
  Notices enter(Room& room, std::string_view user, Millis now, Entry entry);
  Notices depart(Room& room, std::string_view user, Millis now, bool keep_place);
  Result<void> set_flag(std::string_view user, const std::function<void(Room&)>& change);
  std::string next_room_name();
  // The lobby may show something else once `room` changed.
  void touch(const Room& room);

  Limits limits_;
  std::map<std::string, Room, std::less<>> rooms_;
  std::map<std::string, std::string, std::less<>> active_room_of_;  // user id to room name
  std::uint64_t rooms_created_ = 0;
  std::uint64_t names_given_ = 0;
  std::uint64_t lobby_revision_ = 0;
};

}  // namespace rooms

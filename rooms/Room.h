#pragma once
// One room: its settings, properties, members with the master client, and event cache. The
// Directory owns the rooms and checks who may call what; a room asserts what the directory
// checked (the user named in a call is, or is not, a member as the call needs).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rooms/EventCache.h"
#include "rooms/Failure.h"
#include "rooms/Limits.h"
#include "rooms/Notice.h"
#include "rooms/Properties.h"
#include "rooms/RoomOptions.h"
#include "rooms/Roster.h"

namespace rooms {

class Room {
 public:
  // A room without members; `options` passed check_room_settings, `properties` were made from
  // them. `sequence` orders rooms by creation.
  Room(std::string name, const RoomOptions& options, Properties properties, const Limits& limits,
       std::uint64_t sequence);

  // Ok when `user` may join now; otherwise `already_member` (active or holding an inactive
  // place), `closed`, or `full` (inactive members keep their places).
  Result<void> can_admit(std::string_view user) const;
  // Adds `user` (not a member) under the next actor number; it becomes master when nobody active
  // is. Notices: Joined to it, MemberEntered to the others, then the cache replayed to it.
  Notices admit(std::string user, Millis now, Entry entry);
  // Gives an inactive member its place back, same actor number. Fails with `not_found` when
  // `user` holds no place here (never joined, left, or ran out), `already_member` when active.
  // Notices as admit().
  Result<Notices> rejoin(std::string_view user);
  // The active member `user` goes for good. Notices: MasterSwitched when it was master, then
  // MemberLeft, to the active members left.
  Notices leave(std::string_view user, Millis now);
  // The active member `user` lost its connection: it keeps its place, inactive, for the player
  // time-to-live (with none it leaves). Notices as leave().
  Notices disconnect(std::string_view user, Millis now);

  // The active member `user` raises an event: to the other active members, and into the cache
  // with Caching::room. Fails with `invalid` for a code outside 0..Limits::max_event_code,
  // `too_large` for content past the limit, `cache_full`, or `rate_limited` when the member's
  // budget is spent; nothing is delivered or kept then.
  Result<Notices> raise(std::string_view user, const RaisedEvent& event, Millis now);
  // Merges property changes (null removes a key); PropertiesChanged to every active member when
  // something changed. Fails as Properties::merge, changing nothing.
  Result<Notices> set_properties(const boost::json::object& changes);
  void set_open(bool open) { open_ = open; }
  void set_visible(bool visible) { visible_ = visible; }

  // Removes the inactive members whose place ran out at `now`; MemberLeft (gone) for each to the
  // active members.
  Notices expire_members(Millis now);
  // Nobody is active and the empty-room time-to-live has passed: the room is to be removed.
  bool is_over(Millis now) const;
  // The next time expire_members() or is_over() has something to do; nothing while nothing ages.
  std::optional<Millis> next_deadline() const;

  // Visible, of the asked size (any when 0), holding the expected lobby properties. Whether the
  // user may enter is can_admit()'s to say.
  bool matches(const RandomJoin& query) const;
  RoomListing listing() const;
  RoomView view(int local_actor) const;

  const std::string& name() const { return name_; }
  bool visible() const { return visible_; }
  std::uint64_t sequence() const { return sequence_; }
  const Roster& roster() const { return roster_; }

 private:
  Notices depart(std::string_view user, Millis now, bool keep_place);
  Notices welcome(const Member& member, Entry entry);
  void add(Notices& notices, std::vector<std::string> to, NoticeBody body) const;

  std::string name_;
  std::uint64_t sequence_;
  Limits limits_;
  int max_members_;
  bool open_;
  bool visible_;
  Millis player_ttl_;
  Millis empty_room_ttl_;
  Properties properties_;
  Roster roster_;
  EventCache cache_;
  Millis empty_since_ = 0;  // when the last active member went; read while nobody is active
};

}  // namespace rooms

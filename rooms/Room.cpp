/*
 * Turns each member action into a change of the roster, properties or event cache, and returns
 * notices that name their recipients instead of sending anything. Arrivals, new or returning, end
 * in welcome(); departures, final or not, go through depart(). Both settle the master before they
 * build notices, so what members are told already reflects the new state. Time comes in as an
 * argument, and next_deadline() tells the caller when expire_members() or is_over() is worth
 * calling again.
 */
#include "rooms/Room.h"

#include <fmt/format.h>

#include <boost/json/serialize.hpp>
#include <cassert>

namespace rooms {

Room::Room(std::string name, const RoomOptions& options, Properties properties, const Limits& limits,
           std::uint64_t sequence)
    : name_(std::move(name)),
      sequence_(sequence),
      limits_(limits),
      max_members_(options.max_members),
      open_(options.open),
      visible_(options.visible),
      player_ttl_(options.player_ttl),
      empty_room_ttl_(options.empty_room_ttl),
      properties_(std::move(properties)),
      cache_(limits.max_cached_events, limits.max_cache_bytes) {}

// Membership is tested first, so someone holding an inactive place in a closed or full room gets
// `already_member`, the sign that rejoin() applies, and not `closed` or `full`.
Result<void> Room::can_admit(std::string_view user) const {
  if (roster_.find(user) != nullptr) {
    return Failure{Reason::already_member, fmt::format("{} holds a place in room {} already", user, name_)};
  }
  if (!open_) return Failure{Reason::closed, fmt::format("room {} is closed", name_)};
  if (roster_.size() >= static_cast<std::size_t>(max_members_)) {
    return Failure{Reason::full, fmt::format("room {} is full ({} of {})", name_, roster_.size(), max_members_)};
  }
  return {};
}

// Checks neither the open flag nor the size; can_admit() has to pass first. The reference from
// add() stays valid through welcome() because nothing changes the member list in between.
Notices Room::admit(std::string user, Millis now, Entry entry) {
  assert(roster_.find(user) == nullptr);
  const Member& member = roster_.add(std::move(user), TokenBucket(limits_.events_per_second, limits_.event_burst, now));
  roster_.settle_master();
  return welcome(member, entry);
}

Result<Notices> Room::rejoin(std::string_view user) {
  Member* member = roster_.find(user);
  if (member == nullptr) return Failure{Reason::not_found, fmt::format("{} holds no place in room {}", user, name_)};
  if (member->active) return Failure{Reason::already_member, fmt::format("{} is active in room {}", user, name_)};
  // The member keeps its event budget: going away and back does not refill it.
  member->active = true;
  // Changes the master only when nobody else was active; a former master who returns to a room
  // with an active master does not get the role back.
  roster_.settle_master();
  return welcome(*member, Entry::rejoined);
}

// The order matters to the newcomer: Joined carries the room view that gives meaning to the cached
// events after it. Those keep the actor number of their sender, who may have left since.
Notices Room::welcome(const Member& member, Entry entry) {
  Notices notices;
  add(notices, {member.user_id}, Joined{view(member.actor), entry});
  add(notices, roster_.active_users(member.actor), MemberEntered{member.info(), entry == Entry::rejoined});
  for (const CachedEvent& event : cache_.events()) {
    add(notices, {member.user_id}, EventDelivered{event.code, event.content, event.sender_actor});
  }
  return notices;
}

Notices Room::leave(std::string_view user, Millis now) { return depart(user, now, false); }

Notices Room::disconnect(std::string_view user, Millis now) { return depart(user, now, player_ttl_ > 0); }

// Shared by leave() and disconnect(). With `keep_place` the member stays in the roster and counts
// towards the room's size until expire_members() removes it.
Notices Room::depart(std::string_view user, Millis now, bool keep_place) {
  Member* member = roster_.find(user);
  assert(member != nullptr && member->active);
  // Copied before the removal, which leaves `member` dangling; the MemberLeft notice below still
  // needs the data.
  MemberInfo gone = member->info();
  gone.active = false;
  if (keep_place) {
    member->active = false;
    member->inactive_since = now;
  } else {
    roster_.remove(gone.actor);
  }
  Notices notices;
  if (auto master = roster_.settle_master()) add(notices, roster_.active_users(), MasterSwitched{*master});
  add(notices, roster_.active_users(), MemberLeft{gone, keep_place});
  // Starts the empty-room countdown. Inactive members do not hold it up, so a room can be over
  // while places in it are still kept.
  if (roster_.active_count() == 0) empty_since_ = now;
  return notices;
}

// The tests that can refuse an event come before the cache append and the notices, so a refusal
// leaves no trace in the room.
Result<Notices> Room::raise(std::string_view user, const RaisedEvent& event, Millis now) {
  Member* sender = roster_.find(user);
  assert(sender != nullptr && sender->active);
  if (event.code < 0 || event.code > Limits::max_event_code) {
    return Failure{Reason::invalid,
                   fmt::format("event code {} is outside 0 to {}", event.code, Limits::max_event_code)};
  }
  const std::size_t bytes = boost::json::serialize(event.content).size();
  if (bytes > limits_.max_content_bytes) {
    return Failure{Reason::too_large,
                   fmt::format("event content takes {} bytes, at most {}", bytes, limits_.max_content_bytes)};
  }
  // Asked before the budget is charged, so an event the cache cannot hold costs the sender
  // nothing.
  if (event.caching == Caching::room) {
    if (auto room = cache_.room_for(bytes); !room) return room.failure();
  }
  if (!sender->budget.take(now)) {
    return Failure{Reason::rate_limited,
                   fmt::format("{} sends more than {} events a second", user, limits_.events_per_second)};
  }
  if (event.caching == Caching::room) cache_.append(CachedEvent{event.code, event.content, sender->actor, bytes});
  Notices notices;
  add(notices, roster_.active_users(sender->actor), EventDelivered{event.code, event.content, sender->actor});
  return notices;
}

// Changes that alter nothing, such as setting a key to the value it has, succeed with no notices.
// Otherwise the member who made the change is notified too.
Result<Notices> Room::set_properties(const boost::json::object& changes) {
  auto changed = properties_.merge(changes, limits_);
  if (!changed) return changed.failure();
  Notices notices;
  if (!changed->empty()) add(notices, roster_.active_users(), PropertiesChanged{std::move(changed.value())});
  return notices;
}

// The master needs no settling here: only inactive members are removed, and the master is an
// active one.
Notices Room::expire_members(Millis now) {
  Notices notices;
  for (const Member& member : roster_.remove_expired(now, player_ttl_)) {
    add(notices, roster_.active_users(), MemberLeft{member.info(), false});
  }
  return notices;
}

bool Room::is_over(Millis now) const { return roster_.active_count() == 0 && now - empty_since_ >= empty_room_ttl_; }

// With the last member gone at 5000, a player time-to-live of 2000 and an empty-room one of 10000,
// this gives 7000 for the place, then 15000 for the room once that place is removed.
std::optional<Millis> Room::next_deadline() const {
  std::optional<Millis> next = roster_.next_expiry(player_ttl_);
  if (roster_.active_count() == 0) next = earliest(next, empty_since_ + empty_room_ttl_);
  return next;
}

// The open flag and free places play no part here, so a closed or full room can match.
bool Room::matches(const RandomJoin& query) const {
  return visible_ && (query.max_members == 0 || query.max_members == max_members_) &&
         properties_.lobby_holds(query.expected);
}

RoomListing Room::listing() const {
  return RoomListing{name_, static_cast<int>(roster_.size()), max_members_, open_, properties_.lobby_values()};
}

RoomView Room::view(int local_actor) const {
  return RoomView{.name = name_,
                  .max_members = max_members_,
                  .open = open_,
                  .visible = visible_,
                  .player_ttl = player_ttl_,
                  .empty_room_ttl = empty_room_ttl_,
                  .properties = properties_.values(),
                  .lobby_keys = properties_.lobby_keys(),
                  .members = roster_.infos(),
                  .master_actor = roster_.master(),
                  .local_actor = local_actor};
}

// A notice without recipients is dropped, so callers need not check whether anyone is left, as
// when the last member leaves.
void Room::add(Notices& notices, std::vector<std::string> to, NoticeBody body) const {
  if (to.empty()) return;
  notices.push_back(Notice{name_, std::move(to), std::move(body)});
}

}  // namespace rooms

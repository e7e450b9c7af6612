/*
 * Keeps a room's members in a vector ordered by actor number, which holds because add() appends
 * with a rising number and removals keep the order. Lookups are linear scans. The master is stored
 * as an actor number, not a pointer, so it survives moves within the vector; callers run
 * settle_master() after a change in who is active.
 */
#include "rooms/Roster.h"

#include <algorithm>
#include <iterator>

namespace rooms {
namespace {

// Members is deduced as const or not, so both find() overloads share this search. The pointer is
// good only until a member is added or removed.
template <class Members>
auto* find_user(Members& members, std::string_view user_id) {
  auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.user_id == user_id; });
  return it == members.end() ? nullptr : &*it;
}

}  // namespace

Member& Roster::add(std::string user_id, TokenBucket budget) {
  return members_.emplace_back(Member{next_actor_++, std::move(user_id), true, 0, budget});
}

void Roster::remove(int actor) {
  std::erase_if(members_, [actor](const Member& m) { return m.actor == actor; });
}

Member* Roster::find(std::string_view user_id) { return find_user(members_, user_id); }

const Member* Roster::find(std::string_view user_id) const { return find_user(members_, user_id); }

// If actors 1, 2 and 3 are present and master 1 turns inactive, 2 takes over and is returned.
// Nothing is returned when the master stays or when nobody is active.
std::optional<int> Roster::settle_master() {
  const auto is_master = [this](const Member& m) { return m.actor == master_ && m.active; };
  if (std::any_of(members_.begin(), members_.end(), is_master)) return std::nullopt;
  // Members are in actor order, so the first active one has the lowest number.
  auto first_active = std::find_if(members_.begin(), members_.end(), [](const Member& m) { return m.active; });
  if (first_active == members_.end()) {
    master_ = 0;
    return std::nullopt;
  }
  master_ = first_active->actor;
  return master_;
}

std::vector<Member> Roster::remove_expired(Millis now, Millis ttl) {
  const auto ran_out = [&](const Member& m) { return !m.active && now - m.inactive_since >= ttl; };
  std::vector<Member> expired;
  // Copied out before the erase, while the expired members still exist to be reported.
  std::copy_if(members_.begin(), members_.end(), std::back_inserter(expired), ran_out);
  std::erase_if(members_, ran_out);
  return expired;
}

// Agrees with remove_expired(): inactive since 1000 with a `ttl` of 5000 gives 6000, the first
// time at which that place is removed.
std::optional<Millis> Roster::next_expiry(Millis ttl) const {
  std::optional<Millis> next;
  for (const Member& m : members_) {
    if (!m.active) next = earliest(next, m.inactive_since + ttl);
  }
  return next;
}

std::size_t Roster::active_count() const {
  return static_cast<std::size_t>(
      std::count_if(members_.begin(), members_.end(), [](const Member& m) { return m.active; }));
}

std::vector<std::string> Roster::active_users(int except) const {
  std::vector<std::string> users;
  for (const Member& m : members_) {
    if (m.active && m.actor != except) users.push_back(m.user_id);
  }
  return users;
}

std::vector<MemberInfo> Roster::infos() const {
  std::vector<MemberInfo> infos;
  for (const Member& m : members_) infos.push_back(m.info());
  return infos;
}

}  // namespace rooms

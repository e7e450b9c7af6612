#pragma once
// The members of one room in actor order, and which of them is the master client. Actor numbers
// count up from 1 and are never given out twice in a room; the master is always an active
// member while any is active.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/TokenBucket.h"
#include "rooms/Views.h"

namespace rooms {

struct Member {
  int actor = 0;
  std::string user_id;
  bool active = true;
  Millis inactive_since = 0;
  TokenBucket budget;

  MemberInfo info() const { return MemberInfo{actor, user_id, active}; }
};

class Roster {
 public:
  // Adds an active member under the next actor number; returns it.
  Member& add(std::string user_id, TokenBucket budget);
  // Removes the member of that actor number; its number stays used.
  void remove(int actor);

  Member* find(std::string_view user_id);
  const Member* find(std::string_view user_id) const;

  // After a member came, went or turned inactive: when the master is not an active member, the
  // active member with the lowest actor number becomes master (0 when nobody is active).
  // Returns the new master when an active member took over.
  std::optional<int> settle_master();

  // Removes the inactive members whose place ran out at `now` (inactive for `ttl` or longer);
  // returns them.
  std::vector<Member> remove_expired(Millis now, Millis ttl);
  // When the next inactive member's place runs out; nothing while none is inactive.
  std::optional<Millis> next_expiry(Millis ttl) const;

  int master() const { return master_; }
  std::size_t size() const { return members_.size(); }
  std::size_t active_count() const;
  // User ids of the active members, less the one of actor `except` (0: nobody left out).
  std::vector<std::string> active_users(int except = 0) const;
  std::vector<MemberInfo> infos() const;

 private:
  std::vector<Member> members_;  // in actor order
  int next_actor_ = 1;
  int master_ = 0;
};

}  // namespace rooms

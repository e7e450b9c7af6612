#pragma once
// What the room model tells the members of a room after an operation. The caller delivers each
// notice, in list order, to every user named in `to`; the model never sends anything itself.

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <variant>
#include <vector>

#include "rooms/Views.h"

namespace rooms {

enum class Entry { created, joined, rejoined };

// To the user who entered: the room as it now is. The cached events follow as EventDelivered.
struct Joined {
  RoomView room;
  Entry entry = Entry::joined;
};

// To the other active members.
struct MemberEntered {
  MemberInfo member;
  bool rejoined = false;
};

// To the other active members. `may_rejoin`: the member disconnected and keeps its place for the
// room's player time-to-live; otherwise it is gone (left, or its place ran out).
struct MemberLeft {
  MemberInfo member;
  bool may_rejoin = false;
};

// To every active member, before the MemberLeft that caused it.
struct MasterSwitched {
  int actor = 0;
};

// To every active member, the setter too: the keys that changed, with their new values (null:
// removed).
struct PropertiesChanged {
  boost::json::object changed;
};

// An event raised by `sender_actor`, live or replayed from the room's cache.
struct EventDelivered {
  int code = 0;
  boost::json::value content;
  int sender_actor = 0;
};

using NoticeBody = std::variant<Joined, MemberEntered, MemberLeft, MasterSwitched, PropertiesChanged, EventDelivered>;

struct Notice {
  std::string room;
  std::vector<std::string> to;  // user ids, never empty
  NoticeBody body;
};

using Notices = std::vector<Notice>;

}  // namespace rooms

/*
 * Turns the notices a directory call returns into short lines that tests compare as whole lists,
 * and builds the room options they start from. received picks the notices addressed to one user,
 * keeps their order and has describe word each body, so a change of wording breaks the strings
 * expected in the tests. actor_in reads the Joined body itself instead of its text.
 */
#include "RoomsTestSupport.h"

#include <fmt/format.h>

namespace rooms::testing {
namespace {

std::string describe(const NoticeBody& body) {
  struct Describe {
    std::string operator()(const Joined& j) const {
      // Indexed by the value of entry, so the names must follow the order of its enumerators.
      constexpr const char* kEntries[] = {"created", "joined", "rejoined"};
      return fmt::format("joined {} as {} ({})", j.room.name, j.room.local_actor, kEntries[static_cast<int>(j.entry)]);
    }
    std::string operator()(const MemberEntered& e) const {
      return fmt::format("{} {} {}", e.rejoined ? "rejoined" : "entered", e.member.actor, e.member.user_id);
    }
    std::string operator()(const MemberLeft& l) const {
      return fmt::format("left {} {}{}", l.member.actor, l.member.user_id, l.may_rejoin ? ", may rejoin" : "");
    }
    std::string operator()(const MasterSwitched& m) const { return fmt::format("master {}", m.actor); }
    std::string operator()(const PropertiesChanged& p) const {
      return "properties " + boost::json::serialize(p.changed);
    }
    std::string operator()(const EventDelivered& e) const {
      return fmt::format("event {} from {}: {}", e.code, e.sender_actor, boost::json::serialize(e.content));
    }
  };
  return std::visit(Describe{}, body);
}

}  // namespace

std::vector<std::string> received(const Notices& notices, std::string_view user) {
  std::vector<std::string> lines;
  for (const Notice& notice : notices) {
    if (std::find(notice.to.begin(), notice.to.end(), user) != notice.to.end()) lines.push_back(describe(notice.body));
  }
  return lines;
}

int actor_in(const Notices& notices, std::string_view user) {
  const auto joined = bodies<Joined>(notices, user);
  // An EXPECT, because ASSERT cannot be used in a function that returns a value; the test fails
  // but goes on with 0.
  EXPECT_EQ(joined.size(), 1u) << user << " entered no room";
  return joined.empty() ? 0 : joined.front().room.local_actor;
}

// Both times are zero, so a test that needs kept places or a lasting empty room sets them itself.
RoomOptions room_for(int max_members, boost::json::object properties) {
  return RoomOptions{.name = {},
                     .max_members = max_members,
                     .properties = std::move(properties),
                     .lobby_keys = {"m"},
                     .player_ttl = 0,
                     .empty_room_ttl = 0,
                     .open = true,
                     .visible = true};
}

}  // namespace rooms::testing

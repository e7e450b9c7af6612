// Rooms found through the lobby, at random and by name, through the real service and the app's
// room adapter.
#include <gtest/gtest.h>

#include "tests/server/rooms/RoomsFixture.h"

namespace rooms_test {
namespace {

using services::JoinError;
using services::JoinKind;

// Each seeker or host is a device with its own connection, and the service orders requests only
// within a connection. Tests that depend on the effect of one device's request therefore wait for
// evidence of it before another device acts.
class MatchingTest : public RoomsFixture {
 protected:
  void SetUp() override { start(); }

  // `device` creates a room and hears it joined.
  void create(RoomDevice& device, const std::string& name, int size, boost::json::object properties) {
    // Only "m" is offered to the lobby, so it is what random joins can match on; any other
    // property a test passes stays inside the room.
    services::RoomOptions options;
    options.max_players = size;
    options.properties = std::move(properties);
    options.lobby_properties = {"m"};
    ASSERT_TRUE(device.rooms->create_room(name, options));
    ASSERT_TRUE(pump_until([&] { return device.heard.joined == 1; })) << name;
    EXPECT_EQ(device.heard.created, 1);
    // With an empty name the service picks one, so there is nothing to compare it with.
    if (!name.empty()) {
      EXPECT_EQ(device.rooms->room_name(), name);
    }
    EXPECT_TRUE(device.rooms->is_master());
  }

  // Returns once the service has handled every request `device` sent before: a friend lookup
  // is answered after them, on the same connection.
  void handled(RoomDevice& device) {
    // Counted before asking, so that an answer from an earlier call cannot end the wait.
    const std::size_t answers = device.heard.friend_lists.size();
    ASSERT_TRUE(device.rooms->find_friends({}));
    ASSERT_TRUE(pump_until([&] { return device.heard.friend_lists.size() > answers; }));
  }
};

TEST_F(MatchingTest, RandomJoinMatchesTheLobbyPropertiesAndTheSize) {
  auto& two = signed_in_device("two");
  auto& four = signed_in_device("four");
  auto& other = signed_in_device("other");
  create(two, "classic-2", 2, {{"m", "Classic10"}});
  create(four, "classic-4", 4, {{"m", "Classic10"}});
  create(other, "quick-4", 4, {{"m", "Quick10"}});

  struct Case {
    boost::json::object expected;
    int size;
    std::string room;  // empty: no match
  };
  // Size 4 passes over classic-2, which has the right "m" but two seats. Size 0 accepts any size,
  // so quick-4 is found by "m" alone. Size 3 fails although two rooms have "Classic10", and
  // "Master10" fails because no room has it.
  const Case cases[] = {
      {{{"m", "Classic10"}}, 4, "classic-4"},
      {{{"m", "Quick10"}}, 0, "quick-4"},
      {{{"m", "Classic10"}}, 3, ""},
      {{{"m", "Master10"}}, 0, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(boost::json::serialize(c.expected) + " size " + std::to_string(c.size));
    auto& seeker = signed_in_device("seeker" + std::to_string(n++));
    ASSERT_TRUE(seeker.rooms->join_random_room(c.expected, c.size));
    // Ends on either outcome, so a wrong one shows up in the checks below instead of as a
    // time-out.
    ASSERT_TRUE(pump_until([&] { return seeker.heard.joined + seeker.heard.join_failures.size() == 1; }));
    if (c.room.empty()) {
      ASSERT_EQ(seeker.heard.join_failures.size(), 1u);
      EXPECT_EQ(seeker.heard.join_failures[0].kind, JoinKind::random);
      EXPECT_EQ(seeker.heard.join_failures[0].code, JoinError::no_match);
      EXPECT_FALSE(seeker.rooms->in_room());
    } else {
      EXPECT_EQ(seeker.rooms->room_name(), c.room);
      // The creator is actor 1 and still there, so the seeker is the second of two.
      EXPECT_EQ(seeker.rooms->local_actor(), 2);
      EXPECT_EQ(seeker.rooms->players().size(), 2u);
      seeker.rooms->leave_room();
      // The first on_connected came from signing in; the second tells that leaving the room is
      // complete.
      ASSERT_TRUE(pump_until([&] { return seeker.heard.connected == 2; }));
    }
  }

  // A full room is no match either: the two-seat room fills up.
  auto& first = signed_in_device("first");
  // Size 2 leaves classic-2 as the one candidate. Its creator and `first` take both seats, so the
  // same request from `late` finds nothing.
  ASSERT_TRUE(first.rooms->join_random_room({{"m", "Classic10"}}, 2));
  ASSERT_TRUE(pump_until([&] { return first.heard.joined == 1; }));
  auto& late = signed_in_device("late");
  ASSERT_TRUE(late.rooms->join_random_room({{"m", "Classic10"}}, 2));
  ASSERT_TRUE(pump_until([&] { return late.heard.join_failures.size() == 1; }));
  EXPECT_EQ(late.heard.join_failures[0].code, JoinError::no_match);
  ASSERT_TRUE(pump_until([&] { return two.heard.entered.size() == 1; }));
  EXPECT_EQ(two.heard.entered[0].user_id, "first");
}

TEST_F(MatchingTest, TheLobbyListsOnlyVisibleRoomsAndFollowsChanges) {
  auto& watcher = signed_in_device("watcher");
  ASSERT_TRUE(watcher.rooms->join_lobby());
  ASSERT_TRUE(pump_until([&] { return watcher.heard.room_lists.size() == 1; }));
  EXPECT_TRUE(watcher.heard.room_lists[0].empty());

  auto& shown = signed_in_device("shown");
  create(shown, "shown", 4, {{"m", "Classic10"}, {"secret", 1}});
  auto& hidden = signed_in_device("hidden");
  create(hidden, "hidden", 4, {{"m", "Classic10"}});
  ASSERT_TRUE(hidden.rooms->set_room_visible(false));

  // Reads the list the adapter holds now, not the recorded callbacks, so the waits below do not
  // depend on how many updates the service sends.
  const auto listed = [&] {
    const auto rooms = watcher.rooms->room_list();
    std::vector<std::string> names;
    for (const auto& room : rooms) names.push_back(room.name);
    return names;
  };
  // The hidden room may be listed until the service has handled set_room_visible(false), so this
  // waits for the final state.
  ASSERT_TRUE(pump_until([&] { return listed() == std::vector<std::string>{"shown"}; }));
  const auto rooms = watcher.rooms->room_list();
  // Only the lobby-listed property travels to the lobby.
  EXPECT_EQ(rooms[0].properties, (boost::json::object{{"m", "Classic10"}}));
  EXPECT_EQ(rooms[0].player_count, 1);
  EXPECT_EQ(rooms[0].max_players, 4);

  // A hidden room is found neither at random nor in the list, but by name.
  auto& seeker = signed_in_device("seeker");
  ASSERT_TRUE(shown.rooms->set_room_visible(false));
  // The empty list shows that the service has hidden the second room too; without this wait the
  // seeker's request could overtake the change and find the room.
  ASSERT_TRUE(pump_until([&] { return listed().empty(); }));
  // Size 0 and a matching "m" would fit both rooms, so only their being hidden can make this fail.
  ASSERT_TRUE(seeker.rooms->join_random_room({{"m", "Classic10"}}, 0));
  ASSERT_TRUE(pump_until([&] { return seeker.heard.join_failures.size() == 1; }));
  ASSERT_TRUE(seeker.rooms->join_room("hidden"));
  ASSERT_TRUE(pump_until([&] { return seeker.heard.joined == 1; }));
  EXPECT_EQ(seeker.rooms->room_name(), "hidden");

  ASSERT_TRUE(hidden.rooms->set_room_visible(true));
  ASSERT_TRUE(pump_until([&] { return listed() == std::vector<std::string>{"hidden"}; }));
  // The room comes back with its current count: its creator and the seeker who joined by name.
  EXPECT_EQ(watcher.rooms->room_list()[0].player_count, 2);
}

TEST_F(MatchingTest, AClosedRoomRefusesNewMembers) {
  auto& host = signed_in_device("host");
  create(host, "table", 4, {{"m", "Classic10"}});
  ASSERT_TRUE(host.rooms->set_room_open(false));
  auto& by_name = signed_in_device("by-name");
  auto& at_random = signed_in_device("at-random");
  // The joins below travel on other connections and could reach the service before the room is
  // closed.
  handled(host);
  ASSERT_TRUE(by_name.rooms->join_room("table"));
  ASSERT_TRUE(at_random.rooms->join_random_room({{"m", "Classic10"}}, 4));
  ASSERT_TRUE(
      pump_until([&] { return by_name.heard.join_failures.size() == 1 && at_random.heard.join_failures.size() == 1; }));
  // Asking by name learns why the room refuses, while a random join just passes over it and
  // reports that nothing matched.
  EXPECT_EQ(by_name.heard.join_failures[0].code, JoinError::closed);
  EXPECT_EQ(at_random.heard.join_failures[0].code, JoinError::no_match);

  ASSERT_TRUE(host.rooms->set_room_open(true));
  // Again the change has to be in force before another connection relies on it.
  handled(host);
  ASSERT_TRUE(by_name.rooms->join_room("table"));
  ASSERT_TRUE(pump_until([&] { return by_name.heard.joined == 1; }));

  // Names: a taken one is refused, an unknown one is not found.
  auto& copycat = signed_in_device("copycat");
  services::RoomOptions options;
  options.max_players = 2;
  // create_room() returning true means only that the request went out; the refusal arrives later
  // as a join failure. The copycat stays connected, so its next request uses the same connection
  // and adds a second failure.
  ASSERT_TRUE(copycat.rooms->create_room("table", options));
  ASSERT_TRUE(pump_until([&] { return copycat.heard.join_failures.size() == 1; }));
  EXPECT_EQ(copycat.heard.join_failures[0].code, JoinError::name_taken);
  ASSERT_TRUE(copycat.rooms->join_room("no-such-room"));
  ASSERT_TRUE(pump_until([&] { return copycat.heard.join_failures.size() == 2; }));
  EXPECT_EQ(copycat.heard.join_failures[1].code, JoinError::not_found);
}

TEST_F(MatchingTest, TheNextMemberBecomesMasterWhenTheMasterLeaves) {
  auto& a = signed_in_device("a");
  create(a, "", 4, {});
  const std::string name = a.rooms->room_name();
  EXPECT_FALSE(name.empty());  // named by the service
  auto& b = signed_in_device("b");
  auto& c = signed_in_device("c");
  ASSERT_TRUE(b.rooms->join_room(name));
  ASSERT_TRUE(pump_until([&] { return b.heard.joined == 1; }));
  ASSERT_TRUE(c.rooms->join_room(name));
  // The joins are made one after the other so that actor numbers are certain: a is 1, b is 2 and c
  // is 3.
  ASSERT_TRUE(pump_until([&] { return c.heard.joined == 1 && b.heard.entered.size() == 1; }));
  EXPECT_EQ(c.rooms->master_actor(), 1);
  EXPECT_EQ(c.rooms->local_actor(), 3);

  a.rooms->leave_room();
  // Two devices are watched because each hears the change on its own connection: b that the master
  // switched, c that a player left.
  ASSERT_TRUE(pump_until([&] { return b.heard.masters.size() == 1 && c.heard.left.size() == 1; }));
  EXPECT_EQ(b.heard.masters[0], 2);
  EXPECT_TRUE(b.rooms->is_master());
  // Actor numbers are not handed out anew when someone leaves: b becomes master as actor 2, and
  // two players remain.
  EXPECT_EQ(c.rooms->master_actor(), 2);
  EXPECT_EQ(c.heard.left[0].actor, 1);
  EXPECT_EQ(c.rooms->players().size(), 2u);
  // The count is 2 because signing in gave the first on_connected.
  ASSERT_TRUE(pump_until([&] { return a.heard.connected == 2; }));  // back on the master server
  EXPECT_FALSE(a.rooms->in_room());
}

}  // namespace
}  // namespace rooms_test

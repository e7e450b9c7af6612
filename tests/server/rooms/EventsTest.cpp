// Events between members, the room's cache, rejoining and the time-to-live values, through the
// real service and the app's room adapter.
#include <gtest/gtest.h>

#include "tests/server/rooms/RoomsFixture.h"

namespace rooms_test {
namespace {

using services::EventCache;

class EventsTest : public RoomsFixture {
 protected:
  void SetUp() override { start(); }

  // `host` creates a room named `name` and each of `others` joins it, in order.
  void meet(RoomDevice& host, const std::string& name, std::vector<RoomDevice*> others, int player_ttl_ms = 60'000,
            int empty_room_ttl_ms = 0) {
    services::RoomOptions options;
    options.max_players = 4;
    options.player_ttl_ms = player_ttl_ms;
    options.empty_room_ttl_ms = empty_room_ttl_ms;
    ASSERT_TRUE(host.rooms->create_room(name, options));
    ASSERT_TRUE(pump_until([&] { return host.heard.joined == 1; }));
    for (RoomDevice* other : others) {
      ASSERT_TRUE(other->rooms->join_room(name));
      ASSERT_TRUE(pump_until([&] { return other->heard.joined == 1; }));
    }
    ASSERT_TRUE(pump_until([&] { return host.heard.entered.size() == others.size(); }));
  }

  static std::vector<int> codes(const RoomDevice& device) {
    std::vector<int> out;
    for (const auto& event : device.heard.events) out.push_back(event.code);
    return out;
  }
};

TEST_F(EventsTest, CachedEventsReplayInOrderToLaterMembersAndNeverToTheSender) {
  auto& a = signed_in_device("a");
  auto& b = signed_in_device("b");
  meet(a, "table", {&b});
  // Each sender waits for the other's events first: only one connection's events keep their order.
  ASSERT_TRUE(a.rooms->raise_event(1, {{"seat", 0}}, true, EventCache::room));
  ASSERT_TRUE(a.rooms->raise_event(2, "not kept", true, EventCache::none));
  ASSERT_TRUE(pump_until([&] { return b.heard.events.size() == 2; }));
  ASSERT_TRUE(b.rooms->raise_event(3, {{"roll", 6}}, true, EventCache::room));
  ASSERT_TRUE(pump_until([&] { return a.heard.events.size() == 1; }));
  ASSERT_TRUE(a.rooms->raise_event(4, boost::json::array{1, 2}, true, EventCache::room));
  ASSERT_TRUE(pump_until([&] { return b.heard.events.size() == 3 && a.heard.events.size() == 1; }));
  EXPECT_EQ(codes(b), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(codes(a), (std::vector<int>{3}));
  EXPECT_EQ(b.heard.events[0].sender, 1);
  EXPECT_EQ(b.heard.events[0].content, (boost::json::value{{"seat", 0}}));
  EXPECT_EQ(a.heard.events[0].sender, 2);

  // A later joiner gets the cached events only, in the order raised.
  auto& c = signed_in_device("c");
  ASSERT_TRUE(c.rooms->join_room("table"));
  ASSERT_TRUE(pump_until([&] { return c.heard.events.size() == 3; }));
  EXPECT_EQ(codes(c), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(c.heard.events[1].sender, 2);

  // b drops and rejoins: same actor number, the cache again, one event raised meanwhile too.
  b.rooms->disconnect();
  ASSERT_TRUE(pump_until([&] { return a.heard.left.size() == 1; }));
  EXPECT_EQ(a.heard.left[0].actor, 2);
  EXPECT_TRUE(a.heard.left[0].inactive) << "it keeps its place";
  ASSERT_TRUE(c.rooms->raise_event(5, {}, true, EventCache::room));
  ASSERT_TRUE(pump_until([&] { return a.heard.events.size() == 2; }));
  b.heard.events.clear();
  ASSERT_TRUE(b.rooms->reconnect_and_rejoin());
  ASSERT_TRUE(pump_until([&] { return b.heard.joined == 2 && b.heard.events.size() == 4; }));
  EXPECT_EQ(b.rooms->local_actor(), 2);
  EXPECT_EQ(codes(b), (std::vector<int>{1, 3, 4, 5}));
  ASSERT_TRUE(pump_until([&] { return a.heard.entered.size() == 3; }));
  EXPECT_EQ(a.heard.entered.back().actor, 2);

  // The senders' own live connections never heard their events back.
  pump_a_while();
  EXPECT_EQ(codes(a), (std::vector<int>{3, 5}));
  EXPECT_EQ(codes(c), (std::vector<int>{1, 3, 4}));
}

TEST_F(EventsTest, ABurstOfEventsArrivesWholeAndInOrder) {
  auto& a = signed_in_device("a");
  auto& b = signed_in_device("b");
  meet(a, "table", {&b});
  // Raised back to back, so many wait for b together and go out in one write; the contents
  // straddle the sizes where a frame's header grows from 2 to 4 bytes.
  constexpr int kBurst = 40;
  const auto content_of = [](int i) { return boost::json::value(std::string(static_cast<std::size_t>(i) * 9, 'x')); };
  for (int i = 0; i < kBurst; ++i) ASSERT_TRUE(a.rooms->raise_event(i, content_of(i), true, EventCache::none));
  ASSERT_TRUE(pump_until([&] { return b.heard.events.size() == kBurst; }));
  for (int i = 0; i < kBurst; ++i) {
    EXPECT_EQ(b.heard.events[i].code, i);
    EXPECT_EQ(b.heard.events[i].content, content_of(i));
  }
}

TEST_F(EventsTest, PropertiesReachEveryMemberTheSetterToo) {
  auto& a = signed_in_device("a");
  auto& b = signed_in_device("b");
  meet(a, "table", {&b});
  ASSERT_TRUE(b.rooms->set_room_properties({{"turn", 2}, {"bt", true}}));
  ASSERT_TRUE(pump_until([&] { return a.heard.property_changes.size() == 1 && b.heard.property_changes.size() == 1; }));
  ASSERT_TRUE(a.rooms->set_room_properties({{"bt", nullptr}}));
  ASSERT_TRUE(pump_until([&] { return b.heard.property_changes.size() == 2; }));
  EXPECT_EQ(b.rooms->room_properties(), (boost::json::object{{"turn", 2}}));
  EXPECT_EQ(b.heard.property_changes[1], (boost::json::object{{"bt", nullptr}}));
}

TEST_F(EventsTest, APlaceRunsOutAfterThePlayerTimeToLive) {
  auto& a = signed_in_device("a");
  auto& b = signed_in_device("b");
  meet(a, "table", {&b}, 150);
  b.rooms->disconnect();
  // First inactive, then gone for good once its place ran out.
  ASSERT_TRUE(pump_until([&] { return a.heard.left.size() == 2; }));
  EXPECT_EQ(a.heard.left[0].actor, 2);
  EXPECT_TRUE(a.heard.left[0].inactive);
  EXPECT_EQ(a.heard.left[1].actor, 2);
  EXPECT_FALSE(a.heard.left[1].inactive);
  ASSERT_TRUE(b.rooms->reconnect_and_rejoin());
  ASSERT_TRUE(pump_until([&] { return b.heard.join_failures.size() == 1 && b.heard.connected == 2; }));
  EXPECT_EQ(b.heard.join_failures[0].kind, services::JoinKind::rejoin);
  EXPECT_EQ(b.heard.join_failures[0].code, services::JoinError::not_found);
  EXPECT_FALSE(b.rooms->in_room());
}

TEST_F(EventsTest, AnEmptyRoomLivesForItsTimeToLiveThenEnds) {
  auto& a = signed_in_device("a");
  meet(a, "kept", {}, 60'000, 60'000);
  auto& b = signed_in_device("b");
  meet(b, "brief", {}, 60'000, 150);
  a.rooms->disconnect();
  b.rooms->disconnect();
  // The long-lived room takes its creator back; the brief one has ended by the time it is asked.
  auto& watcher = signed_in_device("watcher");
  ASSERT_TRUE(watcher.rooms->join_lobby());
  ASSERT_TRUE(pump_until([&] {
    const auto rooms = watcher.rooms->room_list();
    return rooms.size() == 1 && rooms[0].name == "kept";
  }));
  ASSERT_TRUE(a.rooms->reconnect_and_rejoin());
  ASSERT_TRUE(pump_until([&] { return a.heard.joined == 2; }));
  EXPECT_EQ(a.rooms->room_name(), "kept");
  ASSERT_TRUE(b.rooms->reconnect_and_rejoin());
  ASSERT_TRUE(pump_until([&] { return b.heard.join_failures.size() == 1; }));
  EXPECT_EQ(b.heard.join_failures[0].code, services::JoinError::not_found);
}

TEST_F(EventsTest, FriendsAreOnlineWhileSignedIn) {
  auto& a = signed_in_device("a");
  signed_in_device("b");
  ASSERT_TRUE(a.rooms->find_friends({"b", "nobody"}));
  ASSERT_TRUE(pump_until([&] { return a.heard.friend_lists.size() == 1; }));
  ASSERT_EQ(a.heard.friend_lists[0].size(), 2u);
  EXPECT_TRUE(a.heard.friend_lists[0][0].online);
  EXPECT_FALSE(a.heard.friend_lists[0][1].online);

  // The service also says which room a friend is in.
  auto raw = raw_client(protocol::rooms::kRoomsPath, "c");
  meet(a, "table", {});
  raw->send(protocol::rooms::request::find_friends, {{"user_ids", boost::json::array{"a", "b"}}});
  auto found = next_of(*raw, protocol::rooms::event::friend_list);
  ASSERT_TRUE(found.has_value());
  const auto& list = found->body.at("friends").as_array();
  EXPECT_EQ(list[0].at("room").as_string(), "table");
  EXPECT_FALSE(list[1].as_object().contains("room"));
}

}  // namespace
}  // namespace rooms_test

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>

#include "app/platform/headless/HeadlessRoomHub.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "tests/app/platform/headless/RoomRecorder.h"

namespace {

using headless::HeadlessRoomHub;
using headless::HeadlessRoomService;
using services::EventCache;
using services::RoomOptions;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::RoomRecorder;

// One device: its room service and what its listener heard.
struct Device {
  Device(HeadlessRoomHub& hub, std::string user) : id(std::move(user)), service(hub), heard(service) {}
  void sign_in() {
    ASSERT_TRUE(service.connect(id, "token-" + id));
    service.deliver_pending();
    ASSERT_TRUE(service.is_connected());
    heard.take();
  }
  // Delivers what other devices caused and returns what was heard since the last look.
  std::vector<std::string> news() {
    service.deliver_pending();
    return heard.take();
  }

  std::string id;
  HeadlessRoomService service;
  RoomRecorder heard;
};

RoomOptions table(int seats, boost::json::object properties = {{"m", "ClassicFourPlayer10"}}) {
  return RoomOptions{.max_players = seats,
                     .properties = std::move(properties),
                     .lobby_properties = {"m", "v"},
                     .player_ttl_ms = 3'600'000,
                     .empty_room_ttl_ms = 300'000};
}

class RoomHubTest : public ::testing::Test {
 protected:
  Device& device(const std::string& id) {
    devices_.push_back(std::make_unique<Device>(hub, id));
    devices_.back()->sign_in();
    return *devices_.back();
  }
  // `owner` creates room "t" of `seats` and every one of `others` joins it by name.
  void fill(Device& owner, std::initializer_list<Device*> others, int seats = 4) {
    ASSERT_TRUE(owner.service.create_room("t", table(seats)));
    for (Device* d : others) ASSERT_TRUE(d->service.join_room("t"));
    for (auto& d : devices_) d->news();
  }

  HeadlessRoomHub hub;

 private:
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(RoomHubTest, SignInAnswersOnTheNextDeliveryAndRefusesBadTokens) {
  hub.accept_login = [](const std::string& user, const std::string& token) { return token == "token-" + user; };
  HeadlessRoomService service(hub);
  RoomRecorder heard(service);

  ASSERT_TRUE(service.connect("ann", "forged"));
  EXPECT_FALSE(service.connect("ann", "forged")) << "already connecting";
  EXPECT_THAT(heard.lines, IsEmpty()) << "a sign-in takes a round trip";
  service.deliver_pending();
  EXPECT_THAT(heard.take(), ElementsAre("disconnected authentication_refused"));
  EXPECT_FALSE(service.is_connected());

  ASSERT_TRUE(service.connect("ann", "token-ann"));
  service.deliver_pending();
  EXPECT_THAT(heard.take(), ElementsAre("connected"));
}

// Join random takes the first open, visible room whose lobby-listed properties hold every expected
// value and whose size fits; properties kept out of the lobby are never matched.
TEST_F(RoomHubTest, JoinRandomMatchesLobbyPropertiesAndSize) {
  struct Case {
    const char* name;
    boost::json::object expected;
    int max_players;
    bool meets;
  };
  const Case cases[] = {
      {"same stake", {{"m", "ClassicTwoPlayer10"}}, 0, true},
      {"same stake and size", {{"m", "ClassicTwoPlayer10"}}, 2, true},
      {"nothing expected", {}, 0, true},
      {"other stake", {{"m", "ClassicTwoPlayer20"}}, 0, false},
      {"other size", {{"m", "ClassicTwoPlayer10"}}, 4, false},
      {"number for text", {{"m", 10}}, 0, false},
      {"property not in the lobby", {{"fp", 1}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRoomHub fresh;
    Device owner(fresh, "owner");
    Device seeker(fresh, "seeker");
    owner.sign_in();
    seeker.sign_in();
    ASSERT_TRUE(owner.service.create_room("", table(2, {{"m", "ClassicTwoPlayer10"}, {"fp", 1}})));
    owner.news();

    ASSERT_TRUE(seeker.service.join_random_room(c.expected, c.max_players));
    if (c.meets) {
      EXPECT_THAT(seeker.news(), ElementsAre("joined room-1 as 2"));
      EXPECT_THAT(owner.news(), ElementsAre("entered 2 seeker"));
    } else {
      EXPECT_THAT(seeker.news(), ElementsAre("join failed random no_match"));
      EXPECT_FALSE(seeker.service.in_room());
      EXPECT_THAT(owner.news(), IsEmpty());
    }
  }
}

TEST_F(RoomHubTest, FullClosedAndHiddenRoomsRefuseNewcomers) {
  Device& a = device("a");
  Device& b = device("b");
  Device& c = device("c");
  fill(a, {&b}, 2);

  // Full: by name and at random.
  ASSERT_TRUE(c.service.join_room("t"));
  ASSERT_TRUE(c.service.join_random_room({}, 0));
  EXPECT_THAT(c.news(), ElementsAre("join failed by_name full", "join failed random no_match"));

  // A member who drops keeps its place while the player time-to-live lasts.
  b.service.lose_connection();
  ASSERT_TRUE(c.service.join_room("t"));
  EXPECT_THAT(c.news(), ElementsAre("join failed by_name full"));

  // The room forgets b after the time-to-live; closed, it still takes nobody.
  hub.advance(3600.0);
  ASSERT_TRUE(a.service.set_room_open(false));
  ASSERT_TRUE(c.service.join_room("t"));
  EXPECT_THAT(c.news(), ElementsAre("join failed by_name closed"));

  // Open but hidden: not found at random, still joined by name.
  ASSERT_TRUE(a.service.set_room_open(true));
  ASSERT_TRUE(a.service.set_room_visible(false));
  ASSERT_TRUE(c.service.join_random_room({}, 0));
  ASSERT_TRUE(c.service.join_room("t"));
  EXPECT_THAT(c.news(), ElementsAre("join failed random no_match", "joined t as 3"));

  // The same user cannot sit twice, and a name is taken once.
  Device& c_again = device("c");
  ASSERT_TRUE(c_again.service.join_room("t"));
  ASSERT_TRUE(c_again.service.create_room("t", table(4)));
  EXPECT_THAT(c_again.news(), ElementsAre("join failed by_name already_member", "join failed create name_taken"));
}

TEST_F(RoomHubTest, CreateRoomChecksItsOptions) {
  Device& a = device("a");
  RoomOptions too_big = table(256);
  RoomOptions negative_ttl = table(4);
  negative_ttl.player_ttl_ms = -1;
  ASSERT_TRUE(a.service.create_room("x", too_big));
  ASSERT_TRUE(a.service.create_room("x", negative_ttl));
  EXPECT_THAT(a.news(), ElementsAre("join failed create invalid_options", "join failed create invalid_options"));
  EXPECT_THAT(hub.rooms(), IsEmpty());

  ASSERT_TRUE(a.service.join_lobby());
  ASSERT_TRUE(a.service.create_room("", table(4)));
  EXPECT_THAT(a.news(), ElementsAre("joined lobby", "room list 0", "left lobby", "created", "joined room-1 as 1"));
  EXPECT_FALSE(a.service.create_room("", table(4))) << "already in a room";
}

// The master is the first member; when it goes, the member who joined next takes over, and every
// member knows the new master before it hears of the departure.
TEST_F(RoomHubTest, MasterPassesToTheNextMemberWhenItLeaves) {
  Device& a = device("a");
  Device& b = device("b");
  Device& c = device("c");
  fill(a, {&b, &c});
  EXPECT_TRUE(a.service.is_master());
  EXPECT_EQ(b.service.master_actor(), 1);

  a.service.leave_room();
  EXPECT_THAT(a.news(), ElementsAre("connected")) << "back on the master server";
  EXPECT_THAT(b.news(), ElementsAre("master 2", "left 1 a (I am master)"));
  EXPECT_THAT(c.news(), ElementsAre("master 2", "left 1 a"));
  EXPECT_TRUE(b.service.is_master());

  // A dropped connection hands it on too, and the master does not come back with a rejoin.
  b.service.lose_connection();
  EXPECT_THAT(c.news(), ElementsAre("master 3", "left 2 b (I am master)"));
  ASSERT_TRUE(b.service.reconnect_and_rejoin());
  b.news();
  EXPECT_THAT(c.news(), ElementsAre("entered 2 b"));
  EXPECT_EQ(b.service.master_actor(), 3);
  EXPECT_FALSE(b.service.is_master());
  ASSERT_EQ(c.service.players().size(), 2u);
  EXPECT_EQ(c.service.players()[0].user_id, "b");
}

TEST_F(RoomHubTest, EventsReachTheOtherMembersAndNotTheSender) {
  Device& a = device("a");
  Device& b = device("b");
  Device& c = device("c");
  Device& outsider = device("outsider");
  fill(a, {&b, &c});
  const boost::json::value roll = boost::json::array{"0_a", "4;0"};

  ASSERT_TRUE(a.service.raise_event(50, roll, true, EventCache::none));
  EXPECT_THAT(a.news(), IsEmpty());
  for (Device* d : {&b, &c}) {
    EXPECT_THAT(d->news(), ElementsAre("event 50 from 1"));
    ASSERT_EQ(d->heard.events.size(), 1u);
    EXPECT_EQ(d->heard.events[0].content, roll);
  }
  EXPECT_THAT(outsider.news(), IsEmpty());

  EXPECT_FALSE(a.service.raise_event(200, roll, true, EventCache::none));
  EXPECT_FALSE(a.service.raise_event(-1, roll, true, EventCache::none));
  EXPECT_FALSE(outsider.service.raise_event(50, roll, true, EventCache::none)) << "not in a room";
  EXPECT_THAT(b.news(), IsEmpty());
  EXPECT_EQ(a.service.raised.size(), 1u);
}

// Cached events go to whoever joins later, in order and with their sender; events sent without
// the cache do not. A member that rejoins gets its own cached events back.
TEST_F(RoomHubTest, CachedEventsReachLateJoinersAndRejoiners) {
  Device& a = device("a");
  Device& b = device("b");
  fill(a, {&b});
  ASSERT_TRUE(a.service.raise_event(51, "1;0;6", true, EventCache::room));
  ASSERT_TRUE(a.service.raise_event(50, "6;0", true, EventCache::none));
  ASSERT_TRUE(b.service.raise_event(172, boost::json::array{"0_b", 1}, true, EventCache::room));
  a.news();
  b.news();

  Device& late = device("late");
  ASSERT_TRUE(late.service.join_room("t"));
  EXPECT_THAT(late.news(), ElementsAre("joined t as 3", "event 51 from 1", "event 172 from 2"));

  b.service.lose_connection();
  EXPECT_THAT(b.news(), ElementsAre("disconnected connection_lost"));
  EXPECT_FALSE(b.service.in_room());
  ASSERT_TRUE(b.service.reconnect_and_rejoin());
  EXPECT_THAT(b.news(), ElementsAre("joined t as 2", "event 51 from 1", "event 172 from 2"));
  EXPECT_THAT(a.news(), ElementsAre("entered 3 late", "left 2 b (I am master)", "entered 2 b"));
}

TEST_F(RoomHubTest, TimeToLiveEndsRejoinsAndEmptyRooms) {
  Device& a = device("a");
  Device& b = device("b");
  fill(a, {&b});

  b.service.lose_connection();
  b.news();
  hub.advance(3600.0);
  ASSERT_TRUE(b.service.reconnect_and_rejoin());
  EXPECT_THAT(b.news(), ElementsAre("join failed rejoin not_found", "connected"));
  EXPECT_FALSE(b.service.reconnect_and_rejoin()) << "connected, and nothing left to rejoin";

  // The last member gone, the room waits for the empty-room time-to-live.
  a.service.disconnect();
  EXPECT_THAT(a.news(), ElementsAre("disconnected client_request"));
  ASSERT_EQ(hub.rooms().size(), 1u);
  EXPECT_EQ(hub.rooms()[0].player_count, 0);
  hub.advance(299.0);
  EXPECT_EQ(hub.rooms().size(), 1u);
  ASSERT_TRUE(a.service.reconnect_and_rejoin());
  EXPECT_THAT(a.news(), ElementsAre("joined t as 1"));
  EXPECT_TRUE(a.service.is_master()) << "the first to come back to an empty room leads it";

  // Without time-to-live values a room closes with its last member, and nobody rejoins.
  RoomOptions plain;
  plain.max_players = 2;
  ASSERT_TRUE(b.service.create_room("plain", plain));
  b.service.lose_connection();
  b.news();
  ASSERT_TRUE(b.service.reconnect_and_rejoin());
  EXPECT_THAT(b.news(), ElementsAre("join failed rejoin not_found", "connected"));
  EXPECT_EQ(hub.rooms().size(), 1u);
}

TEST_F(RoomHubTest, PropertyChangesReachMembersAndTheLobby) {
  Device& a = device("a");
  Device& b = device("b");
  Device& watcher = device("watcher");
  ASSERT_TRUE(watcher.service.join_lobby());
  fill(a, {&b});
  EXPECT_EQ(watcher.service.room_list().at(0).properties, (boost::json::object{{"m", "ClassicFourPlayer10"}}));

  ASSERT_TRUE(a.service.set_room_properties({{"m", nullptr}, {"fp", 2}, {"v", "x"}}));
  const char* change = R"(properties {"m":null,"fp":2,"v":"x"})";
  EXPECT_THAT(a.news(), ElementsAre(change));
  EXPECT_THAT(b.news(), ElementsAre(change));
  EXPECT_EQ(b.service.room_properties(), (boost::json::object{{"fp", 2}, {"v", "x"}}));
  EXPECT_THAT(watcher.news(), ElementsAre("room list 1"));
  EXPECT_EQ(watcher.service.room_list().at(0).properties, (boost::json::object{{"v", "x"}}));

  ASSERT_TRUE(a.service.set_room_visible(false));
  watcher.news();
  EXPECT_THAT(watcher.service.room_list(), IsEmpty());
}

TEST_F(RoomHubTest, FriendsAreOnlineWhileSignedIn) {
  Device& a = device("a");
  Device& b = device("b");
  ASSERT_TRUE(a.service.find_friends({"b", "nobody"}));
  b.service.disconnect();
  ASSERT_TRUE(a.service.find_friends({"b"}));
  EXPECT_THAT(a.news(), ElementsAre("friend b online", "friend nobody offline", "friend b offline"));
  EXPECT_FALSE(b.service.find_friends({"a"}));
}

// What another device caused is dropped when this one leaves before hearing it: it belongs to a
// room this device is no longer in.
TEST_F(RoomHubTest, NewsOfARoomLeftBehindIsDropped) {
  Device& a = device("a");
  Device& b = device("b");
  fill(a, {&b});
  ASSERT_TRUE(a.service.raise_event(175, "hi;a", true, EventCache::none));
  b.service.leave_room();
  ASSERT_TRUE(b.service.create_room("other", table(4)));
  EXPECT_THAT(b.news(), ElementsAre("connected", "created", "joined other as 1"));
  EXPECT_THAT(b.heard.events, IsEmpty());
}

// A listener may stop listening from inside a callback; it is not called again, and the others are.
TEST_F(RoomHubTest, ListenerRemovedInsideACallbackIsNotCalledAgain) {
  Device& a = device("a");
  Device& b = device("b");
  struct Quitter : services::RoomListener {
    explicit Quitter(services::RoomService& s) : service(s) { service.add_listener(*this); }
    void on_event(int, const boost::json::value&, int) override {
      ++heard;
      service.remove_listener(*this);
    }
    services::RoomService& service;
    int heard = 0;
  } quitter(b.service);
  fill(a, {&b});
  ASSERT_TRUE(a.service.raise_event(175, "1", true, EventCache::none));
  ASSERT_TRUE(a.service.raise_event(175, "2", true, EventCache::none));
  EXPECT_THAT(b.news(), ElementsAre("event 175 from 1", "event 175 from 1"));
  EXPECT_EQ(quitter.heard, 1);
}

}  // namespace

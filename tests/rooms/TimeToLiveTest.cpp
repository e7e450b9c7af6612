// The time-to-live step: places kept for disconnected members, rooms without active members,
// and when the next step is due.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomsTestSupport.h"

namespace rooms {
namespace {

using testing::must;
using testing::received;
using testing::refused;

// "ann" creates "table" for two at time 0 with the given time-to-live values; "bob" joins.
Directory table(Millis player_ttl, Millis empty_room_ttl) {
  Directory directory;
  // Two places only, so a single kept place is enough to make the room full.
  RoomOptions options = testing::room_for(2);
  options.name = "table";
  options.player_ttl = player_ttl;
  options.empty_room_ttl = empty_room_ttl;
  must(directory.create("ann", options, 0));
  must(directory.join("bob", "table", 0));
  return directory;
}

TEST(RoomsModelTimeToLive, ADisconnectedMemberKeepsItsPlaceUntilItsTimeRunsOut) {
  Directory directory = table(1000, 5000);
  must(directory.raise_event("ann", RaisedEvent{51, "0_ann", Caching::room}, 50));
  // The place lasts until 100 + 1000 = 1100. The step at 1099 changes nothing, and the one at
  // exactly 1100 removes bob.
  directory.disconnect("bob", 100);
  EXPECT_TRUE(directory.expire(1099).empty());
  EXPECT_EQ(refused(directory.join("cid", "table", 1099)), Reason::full);  // bob's place is kept

  const Notices expired = directory.expire(1100);
  // ann hears of the leaving without "may rejoin", since the place is now gone for good.
  EXPECT_EQ(received(expired, "ann"), std::vector<std::string>{"left 2 bob"});
  EXPECT_EQ(refused(directory.rejoin("bob", "table")), Reason::not_found);
  // A name of 65 characters is refused as invalid, not reported as a room that does not exist.
  EXPECT_EQ(refused(directory.rejoin("bob", std::string(65, 't'))), Reason::invalid);
  // The place is free again but the number 2 is not, so cid becomes 3.
  EXPECT_EQ(testing::actor_in(must(directory.join("cid", "table", 1100)), "cid"), 3);
}

TEST(RoomsModelTimeToLive, ARejoinBeforeTheEndKeepsTheActorNumber) {
  Directory directory = table(1000, 5000);
  directory.disconnect("bob", 100);
  directory.expire(1000);
  const Notices notices = must(directory.rejoin("bob", "table"));
  EXPECT_EQ(testing::actor_in(notices, "bob"), 2);
  // 5000 is well past the old deadline of 1100, so the rejoin must have cleared it and not just
  // postponed the removal.
  EXPECT_TRUE(directory.expire(5000).empty());  // active again: nothing ages
  EXPECT_EQ(directory.next_deadline(), std::nullopt);
}

TEST(RoomsModelTimeToLive, WithoutAPlayerTimeToLiveADisconnectionIsALeaving) {
  Directory directory = table(0, 5000);
  const Notices notices = directory.disconnect("bob", 100);
  // With no time to keep the place, the line lacks "may rejoin", and cid can take the place at the
  // same moment.
  EXPECT_EQ(received(notices, "ann"), std::vector<std::string>{"left 2 bob"});
  EXPECT_EQ(refused(directory.rejoin("bob", "table")), Reason::not_found);
  must(directory.join("cid", "table", 100));
}

TEST(RoomsModelTimeToLive, ARoomWithoutActiveMembersEndsAfterItsTimeToLive) {
  Directory directory = table(60'000, 500);
  must(directory.leave("ann", 100));
  directory.disconnect("bob", 200);
  // Two times are running: bob's place until 200 + 60'000 and the room until 200 + 500 = 700. The
  // room's starts when bob goes at 200, not when ann leaves at 100, because bob was still active
  // then.
  EXPECT_EQ(directory.next_deadline(), 700);
  directory.expire(699);
  ASSERT_NE(directory.find("table"), nullptr);

  directory.expire(700);
  EXPECT_EQ(directory.find("table"), nullptr);  // bob's kept place goes with it
  EXPECT_EQ(refused(directory.rejoin("bob", "table")), Reason::not_found);
  EXPECT_EQ(refused(directory.join("cid", "table", 700)), Reason::not_found);
  EXPECT_TRUE(directory.lobby().empty());
}

TEST(RoomsModelTimeToLive, AMemberComingBackSavesTheRoom) {
  Directory directory = table(60'000, 500);
  directory.disconnect("ann", 100);
  directory.disconnect("bob", 100);
  // The room would end at 100 + 500 = 600. ann returns just before, which stops the room's time
  // but not that of bob's place, due at 100 + 60'000.
  directory.expire(599);
  must(directory.rejoin("ann", "table"));
  directory.expire(10'000);
  ASSERT_NE(directory.find("table"), nullptr);
  EXPECT_EQ(directory.next_deadline(), 60'100);  // bob's place
}

TEST(RoomsModelTimeToLive, WithoutAnEmptyRoomTimeToLiveTheLastToLeaveEndsTheRoom) {
  Directory directory = table(60'000, 0);
  must(directory.leave("ann", 100));
  ASSERT_NE(directory.find("table"), nullptr);
  directory.disconnect("bob", 100);
  // The room ends inside disconnect, with no call to expire, and bob's player time-to-live of a
  // minute does not hold it.
  EXPECT_EQ(directory.find("table"), nullptr);
  EXPECT_EQ(directory.room_count(), 0u);
}

TEST(RoomsModelTimeToLive, NextDeadlineIsTheEarliestAcrossRooms) {
  Directory directory = table(1000, 60'000);
  RoomOptions other = testing::room_for(2);
  other.name = "other";
  other.player_ttl = 5000;
  other.empty_room_ttl = 300;
  must(directory.create("cid", other, 0));
  EXPECT_EQ(directory.next_deadline(), std::nullopt);
  directory.disconnect("bob", 400);   // place until 1400
  // cid leaves for good, so the player_ttl of "other" plays no part and only its 500 + 300 counts.
  must(directory.leave("cid", 500));  // room until 800
  EXPECT_EQ(directory.next_deadline(), 800);
  directory.expire(800);
  EXPECT_EQ(directory.next_deadline(), 1400);
  EXPECT_EQ(received(directory.expire(1400), "ann"), std::vector<std::string>{"left 2 bob"});
  // ann is still active in "table", so once bob's place has gone nothing is left to wait for.
  EXPECT_EQ(directory.next_deadline(), std::nullopt);
}

}  // namespace
}  // namespace rooms

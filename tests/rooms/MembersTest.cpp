// Members of a room: actor numbers, who hears of whom, and the master client moving on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RoomsTestSupport.h"

namespace rooms {
namespace {

using testing::must;
using testing::received;
using testing::refused;

// "ann" creates "table" (player time-to-live one minute), then "bob", "cid" and "dan" join.
Directory table_of_four() {
  Directory directory;
  RoomOptions options = testing::room_for(4);
  options.name = "table";
  // Both times are far longer than the few milliseconds these tests cover, so a disconnected
  // member keeps its place and a room without active members stays. With a zero player_ttl,
  // disconnect would count as leaving.
  options.player_ttl = 60'000;
  options.empty_room_ttl = 60'000;
  must(directory.create("ann", options, 0));
  // The order of joining fixes the actor numbers the tests rely on: bob is 2, cid 3 and dan 4.
  for (const char* user : {"bob", "cid", "dan"}) must(directory.join(user, "table", 0));
  return directory;
}

// The room holds four, so dan has to leave before eve can join. His number 4 stays used, which is
// why eve enters as 5.
TEST(RoomsModelMembers, JoinersHearOfEachOtherAndSeeEveryoneBefore) {
  Directory directory = table_of_four();
  must(directory.leave("dan", 1));
  const Notices notices = must(directory.join("eve", "table", 2));
  EXPECT_EQ(received(notices, "ann"), std::vector<std::string>{"entered 5 eve"});
  // The newcomer gets a single notice. She learns of the earlier members from the room view inside
  // it, not from "entered" lines of her own.
  EXPECT_EQ(received(notices, "eve"), std::vector<std::string>{"joined table as 5 (joined)"});
  const auto view = testing::bodies<Joined>(notices, "eve").at(0).room;
  EXPECT_EQ(view.members,
            (std::vector<MemberInfo>{{1, "ann", true}, {2, "bob", true}, {3, "cid", true}, {5, "eve", true}}));
  EXPECT_EQ(view.master_actor, 1);
  EXPECT_EQ(view.max_members, 4);
  EXPECT_EQ(view.player_ttl, 60'000);
}

TEST(RoomsModelMembers, ActorNumbersAreNeverGivenTwice) {
  Directory directory = table_of_four();
  // Leaving gives up the place, unlike disconnecting, so bob has to join again and is numbered
  // anew. After 1 to 4, eve takes 5, bob 6 and, once eve has gone too, fay 7.
  must(directory.leave("bob", 1));
  must(directory.leave("dan", 1));
  EXPECT_EQ(testing::actor_in(must(directory.join("eve", "table", 2)), "eve"), 5);
  EXPECT_EQ(testing::actor_in(must(directory.join("bob", "table", 3)), "bob"), 6);  // back, but as a newcomer
  must(directory.leave("eve", 4));
  EXPECT_EQ(testing::actor_in(must(directory.join("fay", "table", 5)), "fay"), 7);
}

TEST(RoomsModelMembers, MasterMovesToTheLowestActiveActor) {
  struct Case {
    std::string what;
    std::function<void(Directory&)> before;  // on the full table of ann 1, bob 2, cid 3, dan 4
    std::function<Notices(Directory&)> act;
    // Compared as a whole list, so an additional line or another order fails: the switch of master
    // arrives before the leaving that caused it.
    std::vector<std::string> cid_hears;
    int master;
  };
  // The lowest active number counts when the master goes. In the last case ann, actor 1, comes
  // back while bob is master and bob stays so: a lower number does not take the role back.
  const std::vector<Case> cases = {
      {"the master leaves",
       [](Directory&) {},
       [](Directory& d) { return must(d.leave("ann", 1)); },
       {"master 2", "left 1 ann"},
       2},
      {"the master disconnects",
       [](Directory&) {},
       [](Directory& d) { return d.disconnect("ann", 1); },
       {"master 2", "left 1 ann, may rejoin"},
       2},
      {"another member leaves",
       [](Directory&) {},
       [](Directory& d) { return must(d.leave("bob", 1)); },
       {"left 2 bob"},
       1},
      {"the master leaves while the next one is away",
       [](Directory& d) { d.disconnect("bob", 1); },
       [](Directory& d) { return must(d.leave("ann", 2)); },
       {"master 3", "left 1 ann"},
       3},
      {"the old master comes back",
       [](Directory& d) { d.disconnect("ann", 1); },
       [](Directory& d) { return must(d.rejoin("ann", "table")); },
       {"rejoined 1 ann"},
       2},
  };
  for (const Case& c : cases) {
    // Each case changes its directory, so each starts from a fresh table.
    Directory directory = table_of_four();
    c.before(directory);
    const Notices notices = c.act(directory);
    EXPECT_EQ(received(notices, "cid"), c.cid_hears) << c.what;
    EXPECT_EQ(directory.find("table")->roster().master(), c.master) << c.what;
  }
}

TEST(RoomsModelMembers, TheNewMasterHearsOfItToo) {
  Directory directory = table_of_four();
  const Notices notices = must(directory.leave("ann", 1));
  EXPECT_EQ(received(notices, "bob"), (std::vector<std::string>{"master 2", "left 1 ann"}));
  // ann is already out when the notices are addressed, so her own leaving brings her nothing.
  EXPECT_TRUE(received(notices, "ann").empty());
}

TEST(RoomsModelMembers, TheFirstToComeBackToAnEmptyRoomIsMaster) {
  Directory directory = table_of_four();
  // Three kept places and one real leaving empty the room of active members. It lives on through
  // its empty_room_ttl, with 0 standing for no master.
  for (const char* user : {"ann", "bob", "cid"}) directory.disconnect(user, 1);
  EXPECT_EQ(received(must(directory.leave("dan", 2)), "dan"), std::vector<std::string>{});
  EXPECT_EQ(directory.find("table")->roster().master(), 0);

  // cid becomes master although ann (1) and bob (2) still have kept places with lower numbers:
  // away members are not considered. ann's later return leaves the role with cid.
  const Notices notices = must(directory.rejoin("cid", "table"));
  EXPECT_EQ(testing::bodies<Joined>(notices, "cid").at(0).room.master_actor, 3);
  EXPECT_EQ(received(must(directory.rejoin("ann", "table")), "cid"), std::vector<std::string>{"rejoined 1 ann"});
  EXPECT_EQ(directory.find("table")->roster().master(), 3);
}

TEST(RoomsModelMembers, LeavingNeedsARoom) {
  Directory directory = table_of_four();
  EXPECT_EQ(refused(directory.leave("zed", 1)), Reason::not_in_room);
  // Disconnecting a user who is in no room gives an empty list instead of a refusal, so a caller
  // need not check first.
  EXPECT_TRUE(directory.disconnect("zed", 1).empty());
  directory.disconnect("bob", 1);
  EXPECT_EQ(refused(directory.leave("bob", 2)), Reason::not_in_room);  // a kept place is not being in the room
  EXPECT_EQ(refused(directory.set_properties("bob", {{"m", 1}})), Reason::not_in_room);
  EXPECT_EQ(refused(directory.set_open("zed", false)), Reason::not_in_room);
  EXPECT_EQ(refused(directory.raise_event("zed", RaisedEvent{50, 1, Caching::none}, 2)), Reason::not_in_room);
}

}  // namespace
}  // namespace rooms

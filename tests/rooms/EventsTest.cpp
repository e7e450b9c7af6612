// Raised events: who gets them, the room cache replayed in order on join and rejoin, and every
// bound on events refusing with its reason and delivering nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomsTestSupport.h"

namespace rooms {
namespace {

using testing::must;
using testing::received;
using testing::refused;

// An event the room keeps and replays to those who join or rejoin later.
RaisedEvent cached(int code, boost::json::value content) {
  return RaisedEvent{code, std::move(content), Caching::room};
}
// An event for the members present at that moment; the room keeps nothing of it.
RaisedEvent live(int code, boost::json::value content) { return RaisedEvent{code, std::move(content), Caching::none}; }

// "ann" (1) and "bob" (2) in "table", which keeps places for a minute.
Directory table_of_two(Limits limits = {}) {
  Directory directory(limits);
  RoomOptions options = testing::room_for(4);
  options.name = "table";
  options.player_ttl = 60'000;
  // The order gives the actor numbers that the expected texts below contain: ann must be first to
  // be 1, and bob second to be 2.
  must(directory.create("ann", options, 0));
  must(directory.join("bob", "table", 0));
  return directory;
}

TEST(RoomsModelEvents, GoToTheOtherMembersPresentAndNeverBackToTheSender) {
  Directory directory = table_of_two();
  must(directory.join("cid", "table", 0));
  directory.disconnect("cid", 1);
  const Notices notices = must(directory.raise_event("ann", live(50, "e1_ann"), 2));
  EXPECT_EQ(received(notices, "bob"), std::vector<std::string>{"event 50 from 1: \"e1_ann\""});
  EXPECT_TRUE(received(notices, "ann").empty());
  EXPECT_TRUE(received(notices, "cid").empty());  // away: live events are not kept for it
  // The one line is the join itself, under cid's old number 3. The event raised while cid was away
  // is not made up for.
  EXPECT_EQ(received(must(directory.rejoin("cid", "table")), "cid"),
            std::vector<std::string>{"joined table as 3 (rejoined)"});
}

TEST(RoomsModelEvents, ACachedEventIsDeliveredNowAndReplayedInOrderToLaterJoiners) {
  Directory directory = table_of_two();
  must(directory.raise_event("ann", cached(51, "0_ann"), 1));
  must(directory.raise_event("bob", live(50, "1_bob"), 2));
  const Notices live_notices = must(directory.raise_event("bob", cached(172, "2_bob"), 3));
  EXPECT_EQ(received(live_notices, "ann"), std::vector<std::string>{"event 172 from 2: \"2_bob\""});
  must(directory.raise_event("ann", cached(178, "ann"), 4));

  const Notices notices = must(directory.join("cid", "table", 5));
  // The joined line comes first, then the cache in the order of raising, with ann's and bob's
  // events mixed as they were sent. Bob's live event 50, raised between them, is missing.
  EXPECT_EQ(received(notices, "cid"),
            (std::vector<std::string>{"joined table as 3 (joined)", "event 51 from 1: \"0_ann\"",
                                      "event 172 from 2: \"2_bob\"", "event 178 from 1: \"ann\""}));
  // The replay goes to the joiner alone; ann just learns that cid entered.
  EXPECT_EQ(received(notices, "ann"), std::vector<std::string>{"entered 3 cid"});
}

TEST(RoomsModelEvents, ARejoiningMemberGetsTheWholeCacheItsOwnEventsToo) {
  Directory directory = table_of_two();
  must(directory.raise_event("bob", cached(51, "0_bob"), 1));
  directory.disconnect("bob", 2);
  must(directory.raise_event("ann", cached(172, "0_ann"), 3));
  must(directory.raise_event("ann", live(50, "1_ann"), 4));

  const Notices notices = must(directory.rejoin("bob", "table"));
  // Bob gets back his own event from before the disconnect and the one cached while he was away,
  // but not the live one. Of the three events raised, two return.
  EXPECT_EQ(received(notices, "bob"),
            (std::vector<std::string>{"joined table as 2 (rejoined)", "event 51 from 2: \"0_bob\"",
                                      "event 172 from 1: \"0_ann\""}));
  EXPECT_EQ(received(notices, "ann"), std::vector<std::string>{"rejoined 2 bob"});
  // A cached event outlives its sender's leaving.
  must(directory.leave("bob", 5));
  // Three lines: the join and two cached events, one of them from bob, who has left for good.
  EXPECT_EQ(received(must(directory.join("cid", "table", 6)), "cid").size(), 3u);
}

TEST(RoomsModelEvents, EachBoundRefusesWithItsReasonAndDeliversNothing) {
  struct Case {
    std::string what;
    Limits limits;
    std::vector<RaisedEvent> accepted;  // sent by ann at time 0 before the refused one
    RaisedEvent refused_event;
    Reason reason;
  };
  // The bounds are chosen so that each case meets its own first: with a burst of 3, the third
  // event of the cache count case still has budget left, and three one-digit contents stay far
  // below 20 bytes.
  const Limits small{.max_content_bytes = 16, .max_cached_events = 2, .max_cache_bytes = 20, .event_burst = 3};
  // Sizes are those of the encoded text, quotes included. "0123456789" takes 12 bytes, under the
  // 16 for one content, but two of them make 24 and pass the 20 for the cache.
  const std::vector<Case> cases = {
      {"code below 0", small, {}, live(-1, 0), Reason::invalid},
      {"code past 199", small, {}, cached(200, 0), Reason::invalid},
      {"content past its size", small, {}, live(50, "0123456789abcdef"), Reason::too_large},  // 18 bytes encoded
      {"cache past its count", small, {cached(51, 1), cached(51, 2)}, cached(51, 3), Reason::cache_full},
      {"cache past its bytes", small, {cached(51, "0123456789")}, cached(51, "0123456789"), Reason::cache_full},
      {"burst spent", small, {live(50, 1), live(50, 2), cached(51, 3)}, live(50, 4), Reason::rate_limited},
  };
  for (const Case& c : cases) {
    Directory directory = table_of_two(c.limits);
    // Everything is sent at time 0, so no budget refills between the events.
    for (const RaisedEvent& event : c.accepted) must(directory.raise_event("ann", event, 0));
    const auto raised = directory.raise_event("ann", c.refused_event, 0);
    EXPECT_EQ(refused(raised), c.reason) << c.what;
    EXPECT_FALSE(raised.error().empty()) << c.what;
    // What a later joiner is replayed shows the refused event was not kept.
    std::size_t kept = 0;
    // Expected size of the replay. For the spent burst, one of the three accepted events was
    // cached, so cid receives the joined line and one event, two in all.
    for (const RaisedEvent& event : c.accepted) kept += event.caching == Caching::room ? 1 : 0;
    EXPECT_EQ(received(must(directory.join("cid", "table", 0)), "cid").size(), 1 + kept) << c.what;
  }
}

// The accepting side of the bounds: codes 0 and 199 are both allowed, and 14 characters with two
// quotes come to exactly 16 bytes.
TEST(RoomsModelEvents, CodesAtTheEdgesAndContentAtItsSizeGoThrough) {
  Directory directory = table_of_two(Limits{.max_content_bytes = 16});
  must(directory.raise_event("ann", live(0, 1), 0));
  must(directory.raise_event("ann", live(199, 1), 0));
  must(directory.raise_event("ann", live(50, "0123456789abcd"), 0));  // 16 bytes encoded
}

// Two events per second means one comes back every 500 ms. Ann spends both at 1000, so 1499 is a
// millisecond too early and 1500 is just enough. The refused attempts in between do not push that
// moment back.
TEST(RoomsModelEvents, ASpentBudgetRefillsWithTimeAndIsKeptPerMember) {
  Directory directory = table_of_two(Limits{.events_per_second = 2, .event_burst = 2});
  must(directory.raise_event("ann", live(50, 1), 1000));
  must(directory.raise_event("ann", live(50, 2), 1000));
  EXPECT_EQ(refused(directory.raise_event("ann", live(50, 3), 1000)), Reason::rate_limited);
  must(directory.raise_event("bob", live(50, 1), 1000));  // bob's budget is his own
  EXPECT_EQ(refused(directory.raise_event("ann", live(50, 3), 1499)), Reason::rate_limited);
  must(directory.raise_event("ann", live(50, 3), 1500));

  // Going away and back does not refill it.
  must(directory.raise_event("bob", live(50, 2), 1500));
  // Bob spent one at 1000 and had it back by 1500, so this is the second of his two and leaves him
  // nothing for the attempt after rejoining.
  must(directory.raise_event("bob", live(50, 3), 1500));
  directory.disconnect("bob", 1500);
  must(directory.rejoin("bob", "table"));
  EXPECT_EQ(refused(directory.raise_event("bob", live(50, 4), 1500)), Reason::rate_limited);
}

}  // namespace
}  // namespace rooms

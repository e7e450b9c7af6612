// Creating and finding rooms: names, option bounds, join refusals, random joins on lobby
// properties, the lobby list and friend lookup.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RoomsTestSupport.h"

namespace rooms {
namespace {

using testing::must;
using testing::refused;
using testing::room_for;

// Room options with a chosen name; rooms made from room_for alone get their name from the
// directory.
RoomOptions named(std::string name, int max_members = 4) {
  RoomOptions options = room_for(max_members);
  options.name = std::move(name);
  return options;
}

TEST(RoomsModelDirectory, NamesRoomsUniquelyAndKeepsGivenNames) {
  Directory directory;
  // This name has the form the directory gives out itself, so it has to be taken before the
  // unnamed rooms are made for the clash to arise.
  must(directory.create("ann", named("room-2"), 0));
  must(directory.create("bob", room_for(4), 0));
  must(directory.create("cid", room_for(4), 0));
  must(directory.create("dan", named("12345678"), 0));

  EXPECT_NE(directory.room_of("bob"), nullptr);
  EXPECT_EQ(directory.room_of("bob")->name(), "room-1");
  EXPECT_EQ(directory.room_of("cid")->name(), "room-3");  // room-2 was taken by a given name
  EXPECT_EQ(directory.room_of("dan")->name(), "12345678");
  // A given name that is taken is refused, whereas a generated one moves on to the next free
  // number. The refusal must add no room and leave eve in none.
  EXPECT_EQ(refused(directory.create("eve", named("12345678"), 0)), Reason::name_taken);
  EXPECT_EQ(directory.room_count(), 4u);
  EXPECT_EQ(directory.room_of("eve"), nullptr);
}

TEST(RoomsModelDirectory, CreatorIsActorOneAndMaster) {
  Directory directory;
  const Notices notices = must(directory.create("ann", room_for(4), 0));
  EXPECT_EQ(testing::received(notices, "ann"), std::vector<std::string>{"joined room-1 as 1 (created)"});
  // The typed notice is read as well because the text line above does not show the master or the
  // member list.
  const auto joined = testing::bodies<Joined>(notices, "ann");
  ASSERT_EQ(joined.size(), 1u);
  // The master is identified by actor number, so 1 here is the creator's own number.
  EXPECT_EQ(joined[0].room.master_actor, 1);
  EXPECT_EQ(joined[0].room.members, (std::vector<MemberInfo>{{1, "ann", true}}));
}

// Each case takes options that would be accepted and changes one of them, so the reason that comes
// back belongs to that change.
TEST(RoomsModelDirectory, RefusesBadRoomOptionsAndChangesNothing) {
  struct Case {
    std::string what;
    std::function<void(RoomOptions&)> change;
    Reason reason;
  };
  // Used both as a room name and as a property key. Two of the lambdas below hold it by reference,
  // so it must outlive cases.
  const std::string long_text(65, 'x');
  // Times are in milliseconds: 24 * 3'600'000 is one day, 86'400'000, and the case goes one past
  // it. Most broken options come back as invalid; properties that are well formed but too big in
  // total are told apart as too_large.
  const std::vector<Case> cases = {
      {"no place", [](RoomOptions& o) { o.max_members = 0; }, Reason::invalid},
      {"past the largest room", [](RoomOptions& o) { o.max_members = 17; }, Reason::invalid},
      {"negative player ttl", [](RoomOptions& o) { o.player_ttl = -1; }, Reason::invalid},
      {"player ttl past a day", [](RoomOptions& o) { o.player_ttl = 24 * 3'600'000 + 1; }, Reason::invalid},
      {"negative empty-room ttl", [](RoomOptions& o) { o.empty_room_ttl = -5; }, Reason::invalid},
      {"long name", [&](RoomOptions& o) { o.name = long_text; }, Reason::invalid},
      {"control character in name", [](RoomOptions& o) { o.name = "a\nb"; }, Reason::invalid},
      {"empty property key", [](RoomOptions& o) { o.properties[""] = 1; }, Reason::invalid},
      {"long property key", [&](RoomOptions& o) { o.properties[long_text] = 1; }, Reason::invalid},
      {"lobby key twice",
       [](RoomOptions& o) {
         // Three keys are well within the allowed number, so the repeated "m" is what gets
         // refused.
         o.lobby_keys = {"m", "v", "m"};
       },
       Reason::invalid},
      {"too many lobby keys", [](RoomOptions& o) { o.lobby_keys = {"a", "b", "c", "d", "e", "f", "g", "h", "i"}; },
       Reason::invalid},
      {"too many properties",
       [](RoomOptions& o) {
         // Thirty-three small properties break the bound on their number while staying far from
         // the bound on their size, which has its own case below.
         for (int i = 0; i < 33; ++i) o.properties[std::to_string(i)] = i;
       },
       Reason::invalid},
      {"properties past their size", [](RoomOptions& o) { o.properties["bt"] = std::string(8200, '1'); },
       Reason::too_large},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so that the zero room count below speaks of this case alone.
    Directory directory;
    RoomOptions options = room_for(4);
    c.change(options);
    EXPECT_EQ(refused(directory.create("ann", options, 0)), c.reason) << c.what;
    EXPECT_EQ(directory.room_count(), 0u) << c.what;
    EXPECT_EQ(directory.room_of("ann"), nullptr) << c.what;
  }
}

TEST(RoomsModelDirectory, RefusesBadUserIdsAndUsersAlreadyInARoom) {
  Directory directory;
  must(directory.create("ann", named("first"), 0));
  EXPECT_EQ(refused(directory.create("", room_for(4), 0)), Reason::invalid);
  // The id is one character over 128, and the refusal comes although the room options are fine.
  EXPECT_EQ(refused(directory.create(std::string(129, 'u'), room_for(4), 0)), Reason::invalid);
  EXPECT_EQ(refused(directory.create("ann", room_for(4), 0)), Reason::already_member);
  // Ann's own room has free places, yet the search answers already_member: her membership is what
  // decides, not whether a room fits.
  EXPECT_EQ(refused(directory.join_random("ann", RandomJoin{}, 0)), Reason::already_member);
  EXPECT_EQ(directory.room_count(), 1u);
}

// The bound is on the rooms that exist at the moment, not on how many were ever made: once bob's
// room has ended, cid's creation, refused just before, goes through.
TEST(RoomsModelDirectory, StopsCreatingAtItsMostRooms) {
  Directory directory(Limits{.max_rooms = 2});
  must(directory.create("ann", room_for(4), 0));
  must(directory.create("bob", room_for(4), 0));
  EXPECT_EQ(refused(directory.create("cid", room_for(4), 0)), Reason::too_many_rooms);
  must(directory.leave("bob", 0));  // no empty-room time-to-live: the room ends at once
  must(directory.create("cid", room_for(4), 0));
}

// The table has two places and ann holds one. Each case arranges one obstacle, tries the join, and
// checks the reason and that the roster kept its size.
TEST(RoomsModelDirectory, JoinByNameRefusals) {
  struct Case {
    std::string what;
    std::function<void(Directory&)> arrange;  // "ann" has made the room "table" of two
    std::string joiner;
    std::string room;
    Reason reason;
  };
  // A name with a line break is refused as invalid and not as not_found, so its form is judged
  // apart from whether the room exists. A disconnected member counts twice over: its place still
  // fills the room, and its own plain join is refused as already_member.
  const std::vector<Case> cases = {
      {"no such room", [](Directory&) {}, "bob", "chair", Reason::not_found},
      {"a malformed name", [](Directory&) {}, "bob", "table\r\n", Reason::invalid},
      {"member already", [](Directory&) {}, "ann", "table", Reason::already_member},
      {"closed", [](Directory& d) { must(d.set_open("ann", false)); }, "bob", "table", Reason::closed},
      {"full", [](Directory& d) { must(d.join("cid", "table", 0)); }, "bob", "table", Reason::full},
      {"full with a place kept for a disconnected member",
       [](Directory& d) {
         // Ann and cid fill both places. Cid leaves the connection at 10 and bob tries at 20, long
         // before cid's 60'000 ms are over, so there is still no place for him.
         must(d.join("cid", "table", 0));
         d.disconnect("cid", 10);
       },
       "bob", "table", Reason::full},
      {"a disconnected member joins instead of rejoining", [](Directory& d) { d.disconnect("ann", 10); }, "ann",
       "table", Reason::already_member},
      {"active in another room", [](Directory& d) { must(d.create("bob", named("other"), 0)); }, "bob", "table",
       Reason::already_member},
  };
  for (const Case& c : cases) {
    Directory directory;
    RoomOptions options = named("table", 2);
    options.player_ttl = 60'000;
    // In one case ann is alone and disconnects, which leaves nobody present. This time keeps the
    // room in being, so that the lookups of "table" below still find it.
    options.empty_room_ttl = 60'000;
    must(directory.create("ann", options, 0));
    c.arrange(directory);
    // Taken after arrange, because some cases add a member of their own.
    const std::size_t places = directory.find("table")->roster().size();
    EXPECT_EQ(refused(directory.join(c.joiner, c.room, 20)), c.reason) << c.what;
    EXPECT_EQ(directory.find("table")->roster().size(), places) << c.what;
  }
}

// Rooms made in this order; random joins should find the oldest fitting one.
Directory matchmaking_rooms() {
  // No room is given a name, so they become room-1 to room-7 in the order of creation. The cases
  // that use this directory name rooms by those numbers; a room added in the middle would shift
  // the ones after it.
  Directory directory;
  must(directory.create("a", room_for(2, {{"m", "ClassicTwoPlayer10"}}), 0));
  must(directory.create("b", room_for(4, {{"m", "ClassicFourPlayer10"}}), 0));
  must(directory.create("c", room_for(4, {{"m", "ClassicFourPlayer10"}}), 0));
  must(directory.create("d", room_for(4, {{"m", "ClassicFourPlayer20"}, {"fp", 1}}), 0));
  must(directory.create("e", room_for(4, {{"m", "QuickFourPlayer10"}}), 0));
  // Hidden, closed and full rooms carry properties that no other room here has, so a search for
  // them shows that the room's state alone keeps it from matching.
  must(directory.set_visible("e", false));
  must(directory.create("f", room_for(4, {{"m", "MasterFourPlayer10"}}), 0));
  must(directory.set_open("f", false));
  must(directory.create("g", room_for(2, {{"m", "ClassicTwoPlayer50"}}), 0));
  must(directory.join("h", "room-7", 0));  // g's room is full now
  return directory;
}

// Every expected property must be matched by one the room shows in the lobby, and among the
// fitting rooms the oldest is taken.
TEST(RoomsModelDirectory, JoinRandomMatchesLobbyPropertiesAndSize) {
  struct Case {
    boost::json::object expected;
    // Zero asks for no particular size. Otherwise the room's own size must be equal: a search for
    // 2 does not find the rooms of four with the same "m".
    int max_members;
    std::optional<std::string> room;  // nothing: no match
  };
  // An empty object asks for nothing, so it finds room-1, the oldest. Values are compared with
  // their type, so the number 10 matches no text, and a key that no room lists, such as "v",
  // matches nothing.
  const std::vector<Case> cases = {
      {{{"m", "ClassicFourPlayer10"}}, 0, "room-2"},  // b's and c's rooms match; b's is older
      {{{"m", "ClassicFourPlayer10"}}, 4, "room-2"},
      {{{"m", "ClassicFourPlayer10"}}, 2, std::nullopt},
      {{{"m", "ClassicTwoPlayer10"}}, 0, "room-1"},
      {{}, 2, "room-1"},
      {{}, 0, "room-1"},
      {{{"m", "ClassicFourPlayer20"}}, 0, "room-4"},
      {{{"m", "ClassicFourPlayer20"}, {"fp", 1}}, 0, std::nullopt},  // "fp" is not listed in the lobby
      {{{"m", "QuickFourPlayer10"}}, 0, std::nullopt},               // hidden
      {{{"m", "MasterFourPlayer10"}}, 0, std::nullopt},              // closed
      {{{"m", "ClassicTwoPlayer50"}}, 0, std::nullopt},              // full
      {{{"m", "ClassicFourPlayer30"}}, 0, std::nullopt},
      {{{"m", 10}}, 0, std::nullopt},
      {{{"v", "ClassicFourPlayer10"}}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because a successful join takes a place and would change what the
    // next search finds.
    Directory directory = matchmaking_rooms();
    const std::string what = boost::json::serialize(c.expected) + " size " + std::to_string(c.max_members);
    const auto joined = directory.join_random("zed", RandomJoin{c.expected, c.max_members}, 5);
    if (c.room) {
      EXPECT_TRUE(joined.ok()) << what << ": " << joined.error();
      // Stops the test before the next line reads a name through a null pointer.
      ASSERT_NE(directory.room_of("zed"), nullptr) << what;
      EXPECT_EQ(directory.room_of("zed")->name(), *c.room) << what;
    } else {
      EXPECT_EQ(refused(joined), Reason::no_match) << what;
      EXPECT_EQ(directory.room_of("zed"), nullptr) << what;
    }
  }
}

// The same bounds hold for a search as for creating: 17 places, a negative size and a key of 65
// characters are refused as invalid, not answered with no_match.
TEST(RoomsModelDirectory, JoinRandomRefusesBadQueries) {
  Directory directory = matchmaking_rooms();
  EXPECT_EQ(refused(directory.join_random("zed", RandomJoin{{}, 17}, 0)), Reason::invalid);
  EXPECT_EQ(refused(directory.join_random("zed", RandomJoin{{}, -1}, 0)), Reason::invalid);
  EXPECT_EQ(refused(directory.join_random("zed", RandomJoin{{{std::string(65, 'k'), 1}}, 0}, 0)), Reason::invalid);
}

// The path of players looking for a game: a search finds nothing, the searcher makes a room with
// the same property, and the next searcher with that property is put into it.
TEST(RoomsModelDirectory, SearchersOfOneStakeMeetAndFillTheRoom) {
  Directory directory;
  const RandomJoin two_for_ten{{{"m", "ClassicTwoPlayer10"}}, 0};
  EXPECT_EQ(refused(directory.join_random("ann", two_for_ten, 0)), Reason::no_match);
  must(directory.create("ann", room_for(2, {{"m", "ClassicTwoPlayer10"}}), 0));
  // An open room with a free place is not enough; a different value of "m" keeps bob out.
  EXPECT_EQ(refused(directory.join_random("bob", RandomJoin{{{"m", "ClassicTwoPlayer20"}}, 0}, 1)), Reason::no_match);

  const Notices notices = must(directory.join_random("bob", two_for_ten, 1));
  EXPECT_EQ(testing::received(notices, "ann"), std::vector<std::string>{"entered 2 bob"});
  EXPECT_EQ(testing::actor_in(notices, "bob"), 2);
  // Ann and bob now hold both places, so the same search that worked for bob finds nothing for
  // cid.
  EXPECT_EQ(refused(directory.join_random("cid", two_for_ten, 2)), Reason::no_match);
}

TEST(RoomsModelDirectory, LobbyListsVisibleRoomsWithLobbyPropertiesOnly) {
  Directory directory;
  // Three properties are set, but "bt" and "fp" are not among the lobby keys and must not show in
  // the list.
  RoomOptions listed = room_for(4, {{"m", "ClassicFourPlayer10"}, {"bt", "1,2;0.5"}, {"fp", 2}});
  listed.lobby_keys = {"m", "v"};  // "v" is listed but never set
  must(directory.create("ann", listed, 0));
  must(directory.create("bob", room_for(2, {{"m", "ClassicTwoPlayer10"}}), 0));
  must(directory.create("cid", room_for(4, {{"pc", 50}}), 0));
  must(directory.set_visible("cid", false));
  must(directory.join("dan", "room-1", 0));
  must(directory.set_open("bob", false));

  const auto lobby = directory.lobby();
  // Three rooms exist; cid's is hidden and drops out.
  ASSERT_EQ(lobby.size(), 2u);
  EXPECT_EQ(lobby[0].name, "room-1");
  EXPECT_EQ(lobby[0].members, 2);
  EXPECT_EQ(lobby[0].max_members, 4);
  EXPECT_TRUE(lobby[0].open);
  // The listed key "v" that was never set is left out altogether; it does not appear with a null
  // value.
  EXPECT_EQ(lobby[0].properties, (boost::json::object{{"m", "ClassicFourPlayer10"}}));
  EXPECT_EQ(lobby[1].name, "room-2");
  EXPECT_FALSE(lobby[1].open);  // closed rooms stay listed
  EXPECT_EQ(lobby[1].properties, (boost::json::object{{"m", "ClassicTwoPlayer10"}}));
}

// The steps run one after another on the same directory, so their order matters: ann's room has to
// be still visible when it closes, and hid's still hidden when cid joins it.
TEST(RoomsModelDirectory, LobbyRevisionMovesOnlyWithWhatTheLobbyShows) {
  Directory directory;
  must(directory.create("ann", room_for(4, {{"m", "x"}}), 0));
  must(directory.create("hid", room_for(4), 0));
  must(directory.set_visible("hid", false));
  struct Step {
    std::string what;
    std::function<void(Directory&)> act;
    // Whether the revision must differ after the step. By how much it moves is not asked.
    bool moves;
  };
  const std::vector<Step> steps = {
      {"a member joins", [](Directory& d) { must(d.join("bob", "room-1", 0)); }, true},
      {"a lobby property changes",
       [](Directory& d) {
         // "m" is shown in the lobby, so a new value moves the revision, while the next step sets
         // "bt", which is not shown, and must leave it alone.
         must(d.set_properties("ann", {{"m", "y"}}));
       },
       true},
      {"another property changes",
       [](Directory& d) {
         must(d.set_properties("ann", {{"bt", "1"}}));
       },
       false},
      {"a hidden room changes", [](Directory& d) { must(d.join("cid", "room-2", 0)); }, false},
      {"the room closes", [](Directory& d) { must(d.set_open("ann", false)); }, true},
      {"a room goes out of sight", [](Directory& d) { must(d.set_visible("ann", false)); }, true},
      {"a room comes into sight", [](Directory& d) { must(d.set_visible("hid", true)); }, true},
  };
  for (const Step& step : steps) {
    const auto before = directory.lobby_revision();
    step.act(directory);
    EXPECT_EQ(directory.lobby_revision() != before, step.moves) << step.what;
  }
}

TEST(RoomsModelDirectory, FindFriendsTellsWhichRoomEachIsActiveIn) {
  Directory directory;
  RoomOptions kept = named("table");
  // With this time bob keeps his place after the disconnect, which makes him a member who is not
  // present, the case the second answer is about.
  kept.player_ttl = 60'000;
  must(directory.create("ann", kept, 0));
  must(directory.join("bob", "table", 0));
  must(directory.create("cid", named("other"), 0));
  directory.disconnect("bob", 5);

  // The answers come back in the order of the question, one per id, and an unknown user gets an
  // answer without a room instead of failing the request.
  const auto places = must(directory.find_friends({"cid", "bob", "nobody", "ann"}));
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[0].user_id, "cid");
  EXPECT_EQ(places[0].room, "other");
  EXPECT_EQ(places[1].room, std::nullopt);  // disconnected: holds a place, but is not in the room
  EXPECT_EQ(places[2].room, std::nullopt);
  EXPECT_EQ(places[3].room, "table");
  // The same id 201 times: the bound is on the length of the list, not on how many different users
  // it names.
  EXPECT_EQ(refused(directory.find_friends(std::vector<std::string>(201, "ann"))), Reason::invalid);
}

}  // namespace
}  // namespace rooms

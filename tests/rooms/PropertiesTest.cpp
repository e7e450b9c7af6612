// Room properties: merging reports only what changed, reaches every member, and a merge past the
// bounds changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomsTestSupport.h"

namespace rooms {
namespace {

using testing::must;
using testing::received;
using testing::refused;

TEST(RoomsModelProperties, MergeReportsOnlyWhatChanged) {
  struct Case {
    boost::json::object changes;
    // What merge returns: the keys whose value really changed, with null for a removed key.
    boost::json::object changed;
    boost::json::object after;
  };
  const boost::json::object start{{"m", "ClassicFourPlayer10"}, {"fp", 2}};
  const std::vector<Case> cases = {
      {{{"fp", 3}}, {{"fp", 3}}, {{"m", "ClassicFourPlayer10"}, {"fp", 3}}},
      {{{"fp", 2}}, {}, start},                                                // same value
      {{{"fp", nullptr}}, {{"fp", nullptr}}, {{"m", "ClassicFourPlayer10"}}},  // removed
      {{{"gone", nullptr}}, {}, start},                                        // removing what is not there
      {{{"bt", "1,2;0.5"}, {"fp", 2}},
       {{"bt", "1,2;0.5"}},
       {{"m", "ClassicFourPlayer10"}, {"fp", 2}, {"bt", "1,2;0.5"}}},
      {{{"fp", "2"}}, {{"fp", "2"}}, {{"m", "ClassicFourPlayer10"}, {"fp", "2"}}},  // text is not the number
  };
  for (const Case& c : cases) {
    // merge changes the properties in place, so each case makes its own from start.
    auto properties = must(Properties::make(start, {"m"}, Limits{}));
    EXPECT_EQ(must(properties.merge(c.changes, Limits{})), c.changed) << boost::json::serialize(c.changes);
    EXPECT_EQ(properties.values(), c.after) << boost::json::serialize(c.changes);
  }
}

TEST(RoomsModelProperties, MergePastTheBoundsChangesNothing) {
  // The starting properties use two of the three keys. "long!" has five bytes against four
  // allowed, and the thirty-character text breaks neither the key count nor the key length, so
  // only the bound of 40 bytes in total can refuse it.
  const Limits limits{.max_properties = 3, .max_property_key_bytes = 4, .max_properties_bytes = 40};
  struct Case {
    boost::json::object changes;
    Reason reason;
  };
  const std::vector<Case> cases = {
      {{{"a", 1}, {"b", 2}}, Reason::invalid},  // a fourth key
      {{{"long!", 1}}, Reason::invalid},        // a key past its length
      {{{"a", std::string(30, 'x')}}, Reason::too_large},
  };
  for (const Case& c : cases) {
    auto properties = must(Properties::make({{"m", "x"}, {"fp", 1}}, {"m"}, limits));
    EXPECT_EQ(refused(properties.merge(c.changes, limits)), c.reason) << boost::json::serialize(c.changes);
    // A refused merge must leave no part of itself behind: in the first case "a" alone would have
    // fitted, yet it is not kept.
    EXPECT_EQ(properties.values(), (boost::json::object{{"m", "x"}, {"fp", 1}}));
  }
  // Making room first lets the same change in.
  auto properties = must(Properties::make({{"m", "x"}, {"fp", 1}}, {"m"}, limits));
  // The bounds apply to the result of the whole merge. Two keys less "fp" plus "a" and "b" make
  // three, which is exactly the limit and still allowed.
  must(properties.merge({{"fp", nullptr}, {"a", 1}, {"b", 2}}, limits));
}

TEST(RoomsModelProperties, EveryMemberHearsTheChangeTheSetterToo) {
  Directory directory;
  must(directory.create("ann", testing::room_for(4, {{"m", "x"}}), 0));
  // room_for sets no name, and the directory's first such room goes by "room-1".
  must(directory.join("bob", "room-1", 0));
  const Notices notices = must(directory.set_properties("bob", {{"m", "y"}, {"fp", 1}}));
  // Compared as text, so the order of the keys counts as well: the changed ones appear in the
  // order in which they were set.
  const std::vector<std::string> heard{R"(properties {"m":"y","fp":1})"};
  EXPECT_EQ(received(notices, "ann"), heard);
  EXPECT_EQ(received(notices, "bob"), heard);
  // "m" is already "y", so nothing changed and nobody is sent a notice, not even the setter.
  EXPECT_TRUE(must(directory.set_properties("ann", {{"m", "y"}})).empty());

  // Someone who joins later gets no replay of the change; the view in the Joined notice already
  // carries the merged values.
  const auto view = testing::bodies<Joined>(must(directory.join("cid", "room-1", 1)), "cid").at(0).room;
  EXPECT_EQ(view.properties, (boost::json::object{{"m", "y"}, {"fp", 1}}));
  EXPECT_EQ(refused(directory.set_properties("ann", {{"big", std::string(9000, 'x')}})), Reason::too_large);
  // The refused 9000 characters left the room's own properties as cid saw them on joining.
  EXPECT_EQ(directory.find("room-1")->view(1).properties, view.properties);
}

}  // namespace
}  // namespace rooms

/*
 * Holds the JSON layer of the rooms protocol to its rules, from the frame inwards. read_message
 * turns a frame into a type and a body, FieldReader takes typed and bounded fields out of an
 * object, and the shape readers build records such as RoomState. Round trips pair a writer with
 * its reader, while the refusal cases feed in hand-written JSON. The tests share no state.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <string>

#include "protocol/rooms/Messages.h"
#include "protocol/rooms/Shapes.h"
#include "protocol/rooms/Wire.h"

namespace protocol::rooms {
namespace {

TEST(RoomsWire, RefusesFramesThatAreNotTypedObjects) {
  // The brackets balance, so the text is well-formed JSON and only its nesting, already one level
  // past kMaxJsonDepth without the enclosing object, is a reason to refuse it.
  const std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  for (const std::string& text : {std::string(), std::string("{"), std::string("[1]"), std::string("\"join_lobby\""),
                                  std::string(R"({"type":7})"), std::string(R"({"name":"x"})"),
                                  R"({"type":"raise_event","content":)" + deep + "}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read_message(text).ok());
  }
}

TEST(RoomsWire, WrittenMessageReadsBackWithItsType) {
  // A "type" among the fields is overwritten by the message's own.
  const std::string frame = write_message(event::room_event, {{field::code, 5}, {kType, "forged"}});
  auto message = read_message(frame);
  ASSERT_TRUE(message.ok()) << message.error();
  EXPECT_EQ(message->type, event::room_event);
  EXPECT_EQ(message->body.at(field::code).as_int64(), 5);
}

TEST(RoomsWire, FieldReaderKeepsTheFirstBadFieldAndNamesIt) {
  struct Case {
    const char* body;
    const char* named;  // empty: the read succeeds
  };
  const Case cases[] = {
      {R"({"name":"r","max_players":4,"open":true,"user_ids":["a","b"]})", ""},
      {R"({"max_players":4,"open":true})", "\"name\" is missing"},
      {R"({"name":5,"max_players":4,"open":true})", "\"name\" is not a string"},
      {R"({"name":"far too long a name","max_players":4,"open":true})", "\"name\" is longer"},
      {R"({"name":"r","max_players":4.5,"open":true})", "\"max_players\""},
      {R"({"name":"r","max_players":300,"open":true})", "\"max_players\""},
      {R"({"name":"r","max_players":4,"open":"yes"})", "\"open\""},
      {R"({"name":"r","max_players":4,"open":true,"user_ids":["a",""]})", "\"user_ids\""},
      {R"({"name":"r","max_players":4,"open":true,"user_ids":["a","b","c"]})", "\"user_ids\""},
      // The first bad field wins over a later one.
      {R"({"name":5,"max_players":"x","open":true})", "\"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto body = boost::json::parse(c.body).as_object();
    FieldReader fields(body);
    // The cases step over these limits: 19 characters against 8, 300 against 255, three ids
    // against two. name is read before max_players, so the last case, where both are bad, must
    // report name.
    fields.text(field::name, 8);
    fields.integer(field::max_players, 0, 255);
    fields.flag(field::open);
    fields.texts(field::user_ids, 2, 8);
    EXPECT_EQ(fields.ok(), std::string(c.named).empty());
    // Searching for an empty text finds it at 0, so a case meant to succeed passes here whatever
    // error() holds; the ok() check decides it.
    EXPECT_NE(fields.error().find(c.named), std::string::npos) << fields.error();
  }
}

TEST(RoomsWire, RoomStateAndListsRoundTrip) {
  // Actors 1 and 3 leave a gap, so a list position cannot pass for an actor number, and master and
  // local differ so that a swap shows.
  RoomState room{"r1", 4, false, true, {{"m", 2}}, {{1, "u1", true}, {3, "u3", false}}, 1, 3};
  auto read = read_room_state(boost::json::parse(boost::json::serialize(to_json(room))).as_object());
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->name, "r1");
  EXPECT_EQ(read->max_players, 4);
  EXPECT_FALSE(read->open);
  EXPECT_EQ(read->properties, room.properties);
  EXPECT_EQ(read->players, room.players);
  EXPECT_EQ(read->master_actor, 1);
  EXPECT_EQ(read->local_actor, 3);

  boost::json::object friend_list{{field::friends, boost::json::array{to_json(FriendEntry{"a", true, "r1"}),
                                                                      to_json(FriendEntry{"b", false, std::nullopt})}}};
  auto found = read_friends(friend_list);
  ASSERT_TRUE(found.ok()) << found.error();
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].room, "r1");
  EXPECT_FALSE((*found)[1].room.has_value());

  // Text in place of a count, a missing rooms list and a bare number in place of a player must
  // each fail the whole read.
  EXPECT_FALSE(read_listings(boost::json::parse(R"({"rooms":[{"name":"r","player_count":"1"}]})").as_object()).ok());
  EXPECT_FALSE(read_listings(boost::json::object{}).ok());
  EXPECT_FALSE(read_room_state(boost::json::parse(R"({"name":"r","players":[7]})").as_object()).ok());
}

}  // namespace
}  // namespace protocol::rooms

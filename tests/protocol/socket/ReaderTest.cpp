// Reading what a server really sends: the text and number rules, and a read that stops at the
// first bad key while keeping what came before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/JsonRules.h"
#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/TableMessages.h"

namespace {

boost::json::object payload(const std::string& json) { return ludo::json_rules::parse_object(json).value(); }

TEST(Reader, TextAndNumberRules) {
  struct Case {
    std::string json;
    std::optional<protocol::socket::RegisterResult> expected;  // nothing: the read fails
    std::string error_names;                        // the key the error names
  };
  const std::vector<Case> cases = {
      {R"({"result":"success","username":"","userid":"u-1","points":0,"referral_code":""})",
       protocol::socket::RegisterResult{protocol::socket::kSuccess, "", "u-1", 0, ""}, ""},
      // A quote inside a text is part of the text.
      {R"({"result":"x","username":"say \"hi\"","userid":"u","points":-3,"referral_code":"r"})",
       protocol::socket::RegisterResult{"x", "say \"hi\"", "u", -3, "r"}, ""},
      {R"({"result":"success","username":7,"userid":"u","points":1,"referral_code":"r"})", std::nullopt,
       "\"username\""},
      {R"({"result":"success","username":"a","userid":"u","points":"1500","referral_code":"r"})", std::nullopt,
       "\"points\""},
      {R"({"result":"success","username":"a","userid":"u","points":1.5,"referral_code":"r"})", std::nullopt,
       "\"points\""},
      {R"({"result":"success","username":"a","userid":"u","points":1})", std::nullopt, "\"referral_code\""},
      {R"({"Result":"success","username":"a","userid":"u","points":1,"referral_code":"r"})", std::nullopt,
       "\"result\""},
  };
  for (const auto& c : cases) {
    const auto read = protocol::socket::read<protocol::socket::RegisterResult>(payload(c.json));
    if (c.expected) {
      ASSERT_TRUE(read.ok()) << c.json << ": " << read.error();
      EXPECT_EQ(read.value(), *c.expected);
    } else {
      ASSERT_FALSE(read.ok()) << c.json;
      EXPECT_NE(read.error().find(c.error_names), std::string::npos) << read.error();
    }
  }
}

TEST(Reader, TextIntegersMustHoldDecimalDigits) {
  for (const char* bad : {R"("")", R"("12a")", R"("1,000")", R"(42)"}) {
    const auto read = protocol::socket::read<protocol::socket::CreateRoomResult>(payload(std::string(R"({"result":"success","roomID":)") + bad + "}"));
    ASSERT_FALSE(read.ok()) << bad;
    EXPECT_NE(read.error().find("\"roomID\""), std::string::npos) << read.error();
  }
  // Keys are matched exactly, case included.
  EXPECT_FALSE(protocol::socket::read<protocol::socket::CreateRoomResult>(payload(R"({"result":"success","roomid":"42"})")).ok());
  // The empty text of a reconnection's pawn means no pawn.
  const auto reconnect = protocol::socket::read<protocol::socket::ReconnectResult>(
      payload(R"({"roomid":1,"reconnecter":"a","status":"","mover":"b","path":""})"));
  ASSERT_TRUE(reconnect.ok()) << reconnect.error();
  EXPECT_EQ(reconnect->path, protocol::socket::kNoPawn);
  EXPECT_FALSE(protocol::socket::read<protocol::socket::ReconnectResult>(
                   payload(R"({"roomid":"1","reconnecter":"a","status":"","mover":"b","path":""})"))
                   .ok());
}

TEST(Reader, ABadKeyStopsTheReadAndKeepsWhatCameBefore) {
  const auto rooms = protocol::socket::read_prefix<protocol::socket::CheckRoomsResult>(
      payload(R"({"result":"success","isBotsActive":"1","botId":3,"roomID":"42"})"));
  EXPECT_FALSE(rooms.whole());
  EXPECT_NE(rooms.error->find("\"botId\""), std::string::npos);
  EXPECT_TRUE(rooms.filled(rooms.value.isBotsActive));
  EXPECT_EQ(rooms.value.isBotsActive, 1);
  EXPECT_FALSE(rooms.filled(rooms.value.botId));
  EXPECT_FALSE(rooms.filled(rooms.value.roomID));  // present, but after the bad key
  EXPECT_EQ(rooms.value.roomID, 0);

  // Number keys after the bad key stay unread too, and the error still names the first bad key.
  const auto spin = protocol::socket::read_prefix<protocol::socket::SpinResult>(
      payload(R"({"result":"failed","hours":"2","minutes":30,"seconds":5})"));
  ASSERT_TRUE(spin.error);
  EXPECT_NE(spin.error->find("\"hours\""), std::string::npos) << *spin.error;
  EXPECT_FALSE(spin.filled(spin.value.minutes));
  EXPECT_FALSE(spin.filled(spin.value.seconds));
  EXPECT_EQ(spin.value.minutes, 0);

  // Inside a nested object: its first field came, the object as a whole did not.
  const auto login = protocol::socket::read_prefix<protocol::socket::LoginResult>(payload(
      R"({"result":"success","username":"a","userid":"u","photo":"","points":5,"level":1,"referral_count":0,)"
      R"("online_multiplayer":{"played":3,"won":"1"},"friend_multiplayer":{"played":0,"won":0}})"));
  ASSERT_TRUE(login.error);
  EXPECT_NE(login.error->find("\"online_multiplayer\""), std::string::npos) << *login.error;
  EXPECT_NE(login.error->find("\"won\""), std::string::npos) << *login.error;
  EXPECT_TRUE(login.filled(login.value.profile.points));
  EXPECT_TRUE(login.filled(login.value.profile.online_multiplayer.played));
  EXPECT_FALSE(login.filled(login.value.profile.online_multiplayer));
  EXPECT_FALSE(login.filled(login.value.profile.friend_multiplayer));

  // In a list: the members before the bad one stay, the list is not whole.
  const auto members = protocol::socket::read_prefix<protocol::socket::UserListResult>(payload(
      R"({"roomid":"42","userlist":[{"username":"B","photo":"","points":"1","level":"1"},)"
      R"({"username":"C","photo":"","points":2,"level":"1"},{"username":"D","photo":"","points":"1","level":"1"}]})"));
  ASSERT_TRUE(members.error);
  EXPECT_NE(members.error->find("\"userlist\"[1]"), std::string::npos) << *members.error;
  EXPECT_NE(members.error->find("\"points\""), std::string::npos) << *members.error;
  ASSERT_EQ(members.value.userlist.size(), 1U);
  EXPECT_EQ(members.value.userlist[0].username, "B");
  EXPECT_TRUE(members.filled(members.value.roomid));
  EXPECT_FALSE(members.filled(members.value.userlist));

  // A copy keeps telling the same fields apart.
  const auto copy = rooms;
  EXPECT_TRUE(copy.filled(copy.value.isBotsActive));
  EXPECT_FALSE(copy.filled(copy.value.botId));
}

TEST(Reader, KeysOfTheOtherOutcomeAreNotRead) {
  // A granted spin carries no waiting time; a refused one must, as numbers.
  EXPECT_TRUE(protocol::socket::read<protocol::socket::SpinResult>(payload(R"({"result":"success","hours":"x"})")).ok());
  const auto later = protocol::socket::read<protocol::socket::SpinResult>(payload(R"({"result":"fail","hours":1,"minutes":"2","seconds":3})"));
  ASSERT_FALSE(later.ok());
  EXPECT_NE(later.error().find("\"minutes\""), std::string::npos);
  // No such room: nothing else is read.
  const auto none = protocol::socket::read<protocol::socket::RoomInfoResult>(payload(R"({"seatlimit":0,"gamemode":5})"));
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_EQ(none->seatlimit, 0);
  for (const char* bad : {R"({"result":"success","users":{}})", R"({"result":"success"})",
                          R"({"result":"success","users":["A"]})"}) {
    EXPECT_FALSE(protocol::socket::read<protocol::socket::RankListResult>(payload(bad)).ok()) << bad;
  }
  EXPECT_TRUE(protocol::socket::read<protocol::socket::RankListResult>(payload(R"({"result":"fail"})")).ok());
}

}  // namespace

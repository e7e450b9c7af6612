// Every message shape of the channel: the exact text each one puts on the wire (key order and
// JSON types), read back to the same record.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <functional>
#include <string>
#include <vector>

#include "common/JsonRules.h"
#include "protocol/socket/LobbyRequests.h"
#include "protocol/socket/LobbyResults.h"
#include "protocol/socket/TableMessages.h"

namespace {

// One message with its expected wire text. The two functions hide the message's C++ type, so cases
// of different types can stand in one vector and run through one loop.
struct WireCase {
  std::string name;
  std::string json;
  std::function<boost::json::object()> write;
  std::function<bool(const boost::json::object&)> reads_back;
};

// Builds a case from a record. M is deduced from the record, so the type that is written is also
// the type that is read. Both lambdas keep their own copy of the message, because they run after
// this call has returned. The check is only as strict as M's operator==: a field it ignored could
// be lost unnoticed.
template <class M>
WireCase wire(std::string name, M message, std::string json) {
  return {std::move(name), std::move(json), [message] { return protocol::socket::to_payload(message); },
          [message](const boost::json::object& payload) {
            const auto read = protocol::socket::read<M>(payload);
            // value() is reached only when the read succeeded; a failed read counts as a mismatch.
            return read.ok() && read.value() == message;
          }};
}

// The two numbers in each pair differ, so swapped members show in the text: tokens_captured {12,
// 5} must come out as mine 12 and opponents 5, won_streaks {1, 3} as current 1 and best 3. The
// empty photo shows that an empty text keeps its key.
protocol::socket::Profile sample_profile() {
  return {.username = "Guest7", .userid = "u-7", .photo = "", .points = 1500, .level = 3, .referral_count = 2,
          .online_multiplayer = {9, 4}, .friend_multiplayer = {1, 0}, .tokens_captured = {12, 5},
          .won_streaks = {1, 3}};
}

// The members of sample_profile() without outer braces, so that a case can put result in front and
// either more keys or the closing brace behind. A change to sample_profile() needs the same change
// here.
constexpr char kProfileJson[] =
    R"("username":"Guest7","userid":"u-7","photo":"","points":1500,"level":3,"referral_count":2,)"
    R"("online_multiplayer":{"played":9,"won":4},"friend_multiplayer":{"played":1,"won":0},)"
    R"("tokens_captured":{"mine":12,"opponents":5},"won_streaks":{"current":1,"best":3})";

// Numbers travel as decimal text, zero and negative ones included: points -5 becomes "-5" and path
// 0 becomes "0". An empty string is still sent with its key, as in the register case.
TEST(Catalogue, RequestsAreFlatStringsInWireOrder) {
  using namespace protocol::socket;
  // Key spelling belongs to the single message: room info sends roomID where leave room sends
  // roomid, so the two cannot be unified without changing the wire. In create room, status "ready"
  // is expected although the case does not set it.
  const std::vector<WireCase> cases = {
      wire("valid name", ValidNameRequest{"Guest7"}, R"({"name":"Guest7"})"),
      wire("register", RegisterRequest{"", ""}, R"({"signtype":"","username":""})"),
      wire("user", UserRequest{"Guest7"}, R"({"username":"Guest7"})"),
      wire("check rooms", CheckRoomsRequest{2, "classic", "online", 1000, 1900},
           R"({"seat_limit":"2","game_mode":"classic","wifi_mode":"online","stake_money":"1000","win_money":"1900"})"),
      wire("create room",
           CreateRoomRequest{.username = "Guest7", .room_title = "4820113", .seat_limit = 4,
                             .game_mode = "arrow", .wifi_mode = "privateRoom", .stake_money = 12000,
                             .win_money = 45000},
           R"({"username":"Guest7","room_title":"4820113","seat_limit":"4","status":"ready",)"
           R"("game_mode":"arrow","wifi_mode":"privateRoom","stake_money":"12000","win_money":"45000"})"),
      wire("join room", JoinRoomRequest{"Guest7", 42, "http://p/x.png"},
           R"({"username":"Guest7","roomID":"42","photo":"http://p/x.png"})"),
      wire("room info", RoomInfoRequest{42}, R"({"roomID":"42"})"),
      wire("leave room", LeaveRoomRequest{42, "Guest7"}, R"({"roomid":"42","username":"Guest7"})"),
      wire("update user", UpdateUserInfoRequest{"Guest7", -5, 3, 9, 4, 1, 0, 12, 5, 1, 3, "6"},
           R"({"username":"Guest7","points":"-5","level":"3","online_played":"9","online_won":"4",)"
           R"("friend_played":"1","friend_won":"0","tokenscaptured_mine":"12","tokenscaptured_opponents":"5",)"
           R"("wonstreaks_current":"1","wonstreaks_best":"3","avatar":"6"})"),
      wire("rank list", RankListRequest{kRankWeek}, R"({"rank_type":"week"})"),
      wire("referral", CheckReferralRequest{"Guest7", "AB12"}, R"({"username":"Guest7","referral":"AB12"})"),
      wire("game history", GameHistoryRequest{"Guest7", 1900}, R"({"username":"Guest7","points":"1900"})"),
      wire("photo", UploadPhotoRequest{"u-7", "iVBORw0KGgo="}, R"({"userid":"u-7","photo_data":"iVBORw0KGgo="})"),
      wire("room ref", RoomRef{42}, R"({"roomid":"42"})"),
      wire("turn user", TurnUserRequest{42, 6, "Guest7"}, R"({"roomid":"42","dice":"6","username":"Guest7"})"),
      wire("roll", RollDiceRequest{42, "Guest7", 3}, R"({"roomid":"42","roller":"Guest7","dice":"3"})"),
      wire("move", MoveTokenRequest{42, "Guest7", 0, kStartMove},
           R"({"roomid":"42","mover":"Guest7","path":"0","status":"startmove"})"),
      wire("auto", AutoRequest{42, "Guest7", kTrue}, R"({"roomid":"42","user":"Guest7","auto":"True"})"),
      wire("reconnected", ReconnectedRequest{42, "Guest7", "sid-1"},
           R"({"roomid":"42","username":"Guest7","old_socketID":"sid-1"})"),
      wire("chat", ChatRequest{42, "Guest7", "Well played."},
           R"({"roomid":"42","username":"Guest7","message":"Well played."})"),
  };
  for (const auto& c : cases) {
    const auto payload = c.write();
    EXPECT_EQ(boost::json::serialize(payload), c.json) << c.name;
    // Checked apart from the text, so that a bare number, a nested object or a list fails even if
    // the expected JSON contains it too.
    for (const auto& [key, value] : payload) EXPECT_TRUE(value.is_string()) << c.name << " " << key;
    // Reading starts from the expected text and not from payload, so the reader is held to the
    // written-out form and not just to whatever the writer produced.
    EXPECT_TRUE(c.reads_back(ludo::json_rules::parse_object(c.json).value())) << c.name;
  }
}

// Which keys are sent depends on the outcome, and not in the same way for each message. A refused
// login carries result alone, but a refused register keeps all its keys. A failed room check drops
// only roomID. A spin is the reverse of login: success is bare, and refusal adds the waiting time,
// with minutes 0 still written. For room info, a seatlimit of 0 stands for no room and ends the
// message.
TEST(Catalogue, ResultsCarryTextAndNumberKindsAndOnlyTheirOutcomesKeys) {
  using namespace protocol::socket;
  // The same quantity may be a number in one message and text in another: dice is 6 in turn but
  // "6" in rolled, and roomid is 42 in reconnect but "42" in members. In reconnect, path 2 is sent
  // as "2" and kNoPawn as an empty text, which keeps it apart from pawn 0.
  const std::vector<WireCase> cases = {
      wire("outcome", OutcomeResult{kSuccess}, R"({"result":"success"})"),
      wire("empty", EmptyResult{}, R"({})"),
      wire("login", LoginResult{kSuccess, sample_profile(), "RC9"},
           std::string(R"({"result":"success",)") + kProfileJson + R"(,"referral_code":"RC9"})"),
      wire("login refused", LoginResult{"fail", {}, ""}, R"({"result":"fail"})"),
      wire("register refused", RegisterResult{"fail", "Guest8", "u-8", 0, ""},
           R"({"result":"fail","username":"Guest8","userid":"u-8","points":0,"referral_code":""})"),
      wire("rooms found", CheckRoomsResult{kSuccess, 1, 3, 42},
           R"({"result":"success","isBotsActive":"1","botId":"3","roomID":"42"})"),
      wire("no room", CheckRoomsResult{"fail", 0, 0, 0}, R"({"result":"fail","isBotsActive":"0","botId":"0"})"),
      wire("created", CreateRoomResult{kSuccess, 42}, R"({"result":"success","roomID":"42"})"),
      wire("not created", CreateRoomResult{"fail", 0}, R"({"result":"fail"})"),
      wire("room info", RoomInfoResult{4, "quick", 12000, 45000},
           R"({"seatlimit":4,"gamemode":"quick","stakemoney":"12000","winmoney":"45000"})"),
      wire("no such room", RoomInfoResult{}, R"({"seatlimit":0})"),
      wire("members", UserListResult{42, {{"B", "", 10, 1, "4"}, {"Guest7", "http://p", 0, 2, ""}}},
           R"({"roomid":"42","userlist":[{"username":"B","photo":"","points":"10","level":"1","avatar":"4"},)"
           R"({"username":"Guest7","photo":"http://p","points":"0","level":"2","avatar":""}]})"),
      wire("no members", UserListResult{42, {}}, R"({"roomid":"42","userlist":[]})"),
      wire("user message", UserMessageResult{kSuccess, "B", "left"},
           R"({"result":"success","username":"B","message":"left"})"),
      wire("user info", UserInfoResult{kSuccess, sample_profile()},
           std::string(R"({"result":"success",)") + kProfileJson + "}"),
      wire("ranks", RankListResult{kSuccess, {{"A", 900, 4}}},
           R"({"result":"success","users":[{"username":"A","points":"900","level":"4"}]})"),
      wire("no ranks", RankListResult{"fail", {}}, R"({"result":"fail"})"),
      wire("spin", SpinResult{kSuccess}, R"({"result":"success"})"),
      wire("spin later", SpinResult{"fail", 2, 0, 59},
           R"({"result":"fail","hours":2,"minutes":0,"seconds":59})"),
      wire("bounce", ReferralBounceResult{kSuccess, 200, 3}, R"({"result":"success","bounce":200,"referCount":3})"),
      wire("no bounce", ReferralBounceResult{"fail"}, R"({"result":"fail"})"),
      wire("tournaments", TournamentsResult{kSuccess, 1, {{30, "Sunday Cup", 500, 4, 1800}}},
           R"({"result":"success","count":1,"data":[{"time_limit":"30","tournament_name":"Sunday Cup",)"
           R"("tournament_price":"500","game_type":"4","winning_amount":"1800"}]})"),
      wire("reconnect", ReconnectResult{42, "B", kPathMove, "C", 2},
           R"({"roomid":42,"reconnecter":"B","status":"pathmove","mover":"C","path":"2"})"),
      wire("reconnect, no pawn", ReconnectResult{42, "B", "", "C", kNoPawn},
           R"({"roomid":42,"reconnecter":"B","status":"","mover":"C","path":""})"),
      wire("turn", TurnUserResult{"B", 6}, R"({"turnuser":"B","dice":6})"),
      wire("rolled", RollDiceResult{"B", 6}, R"({"roller":"B","dice":"6"})"),
      wire("moved", MoveTokenResult{kStartMove, "B", 0}, R"({"status":"startmove","mover":"B","path":"0"})"),
      wire("auto", AutoResult{"B", kFalse}, R"({"user":"B","auto":"False"})"),
      wire("table state",
           TableStateResult{42, "REQ_MOVE_TOKEN", "no board pawn 2", kStageMove, "B", 4, 9,
                            {{"B", kFalse, 0, 1, {{kOnBoard, 0, 12, 0, kFalse, 3}}}}},
           R"({"roomid":42,"refused":"REQ_MOVE_TOKEN","reason":"no board pawn 2","stage":"move","turnuser":"B",)"
           R"("dice":4,"turns":9,"seats":[{"username":"B","capture":"False","captured_opponent":0,"captured_mine":1,)"
           R"("pawns":[{"place":"board","order":0,"path":12,"laps":0,"home":"False","arrival":3}]}]})"),
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boost::json::serialize(c.write()), c.json) << c.name;
    // Fields left off the wire must come back equal to the record's, so those records hold zero or
    // empty values there: the failed room check has roomID 0, and reading it without that key must
    // give 0 again.
    EXPECT_TRUE(c.reads_back(ludo::json_rules::parse_object(c.json).value())) << c.name;
  }
}

}  // namespace

#pragma once
// What the server sends the lobby. Key kinds: text (JSON string), text integer (JSON string of
// decimal digits), number (integer JSON number). Keys that only a success or only a failure
// carries are read and written only then.

#include <string>
#include <vector>

#include "protocol/socket/Message.h"
#include "protocol/socket/Profile.h"

namespace protocol::socket {

// "REQ_VALID_NAME_RESULT" (success: the name is free), "REQ_ENTER_ROOM_RESULT",
// "REQ_CHECK_REFFERAL_RESULT", "GET_WITHDRAWAL_RESULT".
struct OutcomeResult {
  std::string result;
  static void fields(auto& m, auto& io) { io.text("result", m.result); }
  friend bool operator==(const OutcomeResult&, const OutcomeResult&) = default;
};

// "REQ_UPDATE_USERINFO_RESULT", "UPLOAD_USER_PHOTO_RESULT", "GAME_END", "EXIT_GAME".
struct EmptyResult {
  static void fields(auto&, auto&) {}
  friend bool operator==(const EmptyResult&, const EmptyResult&) = default;
};

// "GET_LOGIN_RESULT": the whole profile on success.
struct LoginResult {
  std::string result;
  Profile profile;
  std::string referral_code;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result != kSuccess) return;
    Profile::fields(m.profile, io);
    io.text("referral_code", m.referral_code);
  }
  friend bool operator==(const LoginResult&, const LoginResult&) = default;
};

// "GET_REGISTER_RESULT": the fields come whatever the result.
struct RegisterResult {
  std::string result;
  std::string username;
  std::string userid;
  int points = 0;
  std::string referral_code;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    io.text("username", m.username);
    io.text("userid", m.userid);
    io.number("points", m.points);
    io.text("referral_code", m.referral_code);
  }
  friend bool operator==(const RegisterResult&, const RegisterResult&) = default;
};

// "REQ_CHECK_ROOMS_RESULT": the bot settings always, the room found on success.
struct CheckRoomsResult {
  std::string result;
  int isBotsActive = 0;
  int botId = 0;
  int roomID = 0;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    io.text_integer("isBotsActive", m.isBotsActive);
    io.text_integer("botId", m.botId);
    if (m.result == kSuccess) io.text_integer("roomID", m.roomID);
  }
  friend bool operator==(const CheckRoomsResult&, const CheckRoomsResult&) = default;
};

// "REQ_CREATE_ROOM_RESULT": the new room on success.
struct CreateRoomResult {
  std::string result;
  int roomID = 0;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result == kSuccess) io.text_integer("roomID", m.roomID);
  }
  friend bool operator==(const CreateRoomResult&, const CreateRoomResult&) = default;
};

// "REQ_ROOM_INFO_RESULT": a seat limit of 0 means no such room and carries nothing else.
struct RoomInfoResult {
  int seatlimit = 0;
  std::string gamemode;
  int stakemoney = 0;
  int winmoney = 0;
  static void fields(auto& m, auto& io) {
    io.number("seatlimit", m.seatlimit);
    if (m.seatlimit == 0) return;
    io.text("gamemode", m.gamemode);
    io.text_integer("stakemoney", m.stakemoney);
    io.text_integer("winmoney", m.winmoney);
  }
  friend bool operator==(const RoomInfoResult&, const RoomInfoResult&) = default;
};

struct RoomMember {
  std::string username;
  std::string photo;
  int points = 0;
  int level = 0;
  std::string avatar;  // built-in avatar key, shown when there is no photo
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text("photo", m.photo);
    io.text_integer("points", m.points);
    io.text_integer("level", m.level);
    io.optional_text("avatar", m.avatar);
  }
  friend bool operator==(const RoomMember&, const RoomMember&) = default;
};

// "REQ_USERLIST_ROOM_RESULT" (spelled "roomid"): the room's members in the server's order.
struct UserListResult {
  int roomid = 0;
  std::vector<RoomMember> userlist;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.array("userlist", m.userlist);
  }
  friend bool operator==(const UserListResult&, const UserListResult&) = default;
};

// "REQ_LEAVE_ROOM_RESULT" (the lobby uses the name, the table also the result; "message" is
// only for people reading the traffic) and "REQ_CHAT_RESULT" (sent to every member of the room,
// the sender too).
struct UserMessageResult {
  std::string result;
  std::string username;
  std::string message;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    io.text("username", m.username);
    io.text("message", m.message);
  }
  friend bool operator==(const UserMessageResult&, const UserMessageResult&) = default;
};

// "GET_USERINFO_RESULT": another player's (or one's own) profile on success.
struct UserInfoResult {
  std::string result;
  Profile profile;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result == kSuccess) Profile::fields(m.profile, io);
  }
  friend bool operator==(const UserInfoResult&, const UserInfoResult&) = default;
};

struct RankedUser {
  std::string username;
  int points = 0;
  int level = 0;
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text_integer("points", m.points);
    io.text_integer("level", m.level);
  }
  friend bool operator==(const RankedUser&, const RankedUser&) = default;
};

// "REQ_RANK_LIST_RESULT": the users in the server's order on success.
struct RankListResult {
  std::string result;
  std::vector<RankedUser> users;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result == kSuccess) io.array("users", m.users);
  }
  friend bool operator==(const RankListResult&, const RankListResult&) = default;
};

// "REQ_SPIN_RESULT": a refusal says how long until the next spin.
struct SpinResult {
  std::string result;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result == kSuccess) return;
    io.number("hours", m.hours);
    io.number("minutes", m.minutes);
    io.number("seconds", m.seconds);
  }
  friend bool operator==(const SpinResult&, const SpinResult&) = default;
};

// "REQ_CHECK_REFFERAL_BOUNCE_RESULT": on success the bonus to credit and the referral count.
struct ReferralBounceResult {
  std::string result;
  int bounce = 0;
  int referCount = 0;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result != kSuccess) return;
    io.number("bounce", m.bounce);
    io.number("referCount", m.referCount);
  }
  friend bool operator==(const ReferralBounceResult&, const ReferralBounceResult&) = default;
};

struct Tournament {
  int time_limit = 0;  // minutes
  std::string tournament_name;
  int tournament_price = 0;
  int game_type = 0;  // seats
  int winning_amount = 0;
  static void fields(auto& m, auto& io) {
    io.text_integer("time_limit", m.time_limit);
    io.text("tournament_name", m.tournament_name);
    io.text_integer("tournament_price", m.tournament_price);
    io.text_integer("game_type", m.game_type);
    io.text_integer("winning_amount", m.winning_amount);
  }
  friend bool operator==(const Tournament&, const Tournament&) = default;
};

// "GET_TOURNAMENTS_RESULT", pushed by the server: a failure means there are none.
struct TournamentsResult {
  std::string result;
  int count = 0;
  std::vector<Tournament> data;
  static void fields(auto& m, auto& io) {
    io.text("result", m.result);
    if (m.result != kSuccess) return;
    io.number("count", m.count);
    io.array("data", m.data);
  }
  friend bool operator==(const TournamentsResult&, const TournamentsResult&) = default;
};

}  // namespace protocol::socket

#pragma once
// What the lobby sends: flat objects whose values are all JSON strings, keys in this order.
// The server reads them with protocol::socket::read<...>(object); numbers arrive as decimal text.

#include <string>

#include "protocol/socket/Message.h"

namespace protocol::socket {

// "REQ_VALID_NAME"
struct ValidNameRequest {
  std::string name;
  static void fields(auto& m, auto& io) { io.text("name", m.name); }
  friend bool operator==(const ValidNameRequest&, const ValidNameRequest&) = default;
};

// "REQ_REGISTER": signtype "google", "facebook", "phone", or empty for a guest.
struct RegisterRequest {
  std::string signtype;
  std::string username;
  static void fields(auto& m, auto& io) {
    io.text("signtype", m.signtype);
    io.text("username", m.username);
  }
  friend bool operator==(const RegisterRequest&, const RegisterRequest&) = default;
};

// "REQ_LOGIN", "REQ_USER_INFO", "REQ_SPIN", "REQ_CHECK_REFFERAL_BOUNCE": a user name only.
struct UserRequest {
  std::string username;
  static void fields(auto& m, auto& io) { io.text("username", m.username); }
  friend bool operator==(const UserRequest&, const UserRequest&) = default;
};

// "REQ_CHECK_ROOMS". game_mode and wifi_mode travel as the enumeration's member name.
struct CheckRoomsRequest {
  int seat_limit = 0;
  std::string game_mode;
  std::string wifi_mode;
  int stake_money = 0;
  int win_money = 0;
  static void fields(auto& m, auto& io) {
    io.text_integer("seat_limit", m.seat_limit);
    io.text("game_mode", m.game_mode);
    io.text("wifi_mode", m.wifi_mode);
    io.text_integer("stake_money", m.stake_money);
    io.text_integer("win_money", m.win_money);
  }
  friend bool operator==(const CheckRoomsRequest&, const CheckRoomsRequest&) = default;
};

inline constexpr char kRoomReady[] = "ready";

// "REQ_CREATE_ROOM": room_title is "<name> has set a challenge" online, the seven-digit code
// of a private room, empty otherwise; status is always "ready".
struct CreateRoomRequest {
  std::string username;
  std::string room_title;
  int seat_limit = 0;
  std::string status = kRoomReady;
  std::string game_mode;
  std::string wifi_mode;
  int stake_money = 0;
  int win_money = 0;
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text("room_title", m.room_title);
    io.text_integer("seat_limit", m.seat_limit);
    io.text("status", m.status);
    io.text("game_mode", m.game_mode);
    io.text("wifi_mode", m.wifi_mode);
    io.text_integer("stake_money", m.stake_money);
    io.text_integer("win_money", m.win_money);
  }
  friend bool operator==(const CreateRoomRequest&, const CreateRoomRequest&) = default;
};

// "REQ_JOIN_ROOM" (note the spelling "roomID")
struct JoinRoomRequest {
  std::string username;
  int roomID = 0;
  std::string photo;
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text_integer("roomID", m.roomID);
    io.text("photo", m.photo);
  }
  friend bool operator==(const JoinRoomRequest&, const JoinRoomRequest&) = default;
};

// "REQ_ROOM_INFO"
struct RoomInfoRequest {
  int roomID = 0;
  static void fields(auto& m, auto& io) { io.text_integer("roomID", m.roomID); }
  friend bool operator==(const RoomInfoRequest&, const RoomInfoRequest&) = default;
};

// "REQ_LEAVE_ROOM" (spelled "roomid")
struct LeaveRoomRequest {
  int roomid = 0;
  std::string username;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("username", m.username);
  }
  friend bool operator==(const LeaveRoomRequest&, const LeaveRoomRequest&) = default;
};

// "REQ_UPDATE_USERINFO": the player's points, level, statistics and chosen avatar.
struct UpdateUserInfoRequest {
  std::string username;
  int points = 0;
  int level = 0;
  int online_played = 0;
  int online_won = 0;
  int friend_played = 0;
  int friend_won = 0;
  int tokenscaptured_mine = 0;
  int tokenscaptured_opponents = 0;
  int wonstreaks_current = 0;
  int wonstreaks_best = 0;
  std::string avatar;  // the chosen built-in avatar's key; empty with an uploaded photo
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text_integer("points", m.points);
    io.text_integer("level", m.level);
    io.text_integer("online_played", m.online_played);
    io.text_integer("online_won", m.online_won);
    io.text_integer("friend_played", m.friend_played);
    io.text_integer("friend_won", m.friend_won);
    io.text_integer("tokenscaptured_mine", m.tokenscaptured_mine);
    io.text_integer("tokenscaptured_opponents", m.tokenscaptured_opponents);
    io.text_integer("wonstreaks_current", m.wonstreaks_current);
    io.text_integer("wonstreaks_best", m.wonstreaks_best);
    io.optional_text("avatar", m.avatar);
  }
  friend bool operator==(const UpdateUserInfoRequest&, const UpdateUserInfoRequest&) = default;
};

inline constexpr char kRankDaily[] = "daily";
inline constexpr char kRankWeek[] = "week";
inline constexpr char kRankMonth[] = "month";

// "REQ_RANK_LIST": rank_type "daily", "week" or "month".
struct RankListRequest {
  std::string rank_type;
  static void fields(auto& m, auto& io) { io.text("rank_type", m.rank_type); }
  friend bool operator==(const RankListRequest&, const RankListRequest&) = default;
};

// "REQ_CHECK_REFFERAL": the code the player typed.
struct CheckReferralRequest {
  std::string username;
  std::string referral;
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text("referral", m.referral);
  }
  friend bool operator==(const CheckReferralRequest&, const CheckReferralRequest&) = default;
};

// "REQ_GAME_HIST": the points to record.
struct GameHistoryRequest {
  std::string username;
  int points = 0;
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text_integer("points", m.points);
  }
  friend bool operator==(const GameHistoryRequest&, const GameHistoryRequest&) = default;
};

// "UPLOAD_USER_PHOTO": photo_data is the picture file in standard Base64.
struct UploadPhotoRequest {
  std::string userid;
  std::string photo_data;
  static void fields(auto& m, auto& io) {
    io.text("userid", m.userid);
    io.text("photo_data", m.photo_data);
  }
  friend bool operator==(const UploadPhotoRequest&, const UploadPhotoRequest&) = default;
};

}  // namespace protocol::socket

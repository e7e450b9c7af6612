#pragma once
// The table's own messages on the same channel: turns, rolls, moves, automatic play, pause and
// resume, reconnection, the server's table when it refuses a roll or a move, and quick chat.
// Requests carry JSON strings only. The chat answer is protocol::socket::UserMessageResult.

#include <string>
#include <vector>

#include "protocol/socket/Message.h"

namespace protocol::socket {

// "REQ_PAUSE", "REQ_RESUME", "Game_Fore_End" from the app; "REQ_PAUSE_RESULT" and
// "REQ_RESUME_RESULT" from the server.
struct RoomRef {
  int roomid = 0;
  static void fields(auto& m, auto& io) { io.text_integer("roomid", m.roomid); }
  friend bool operator==(const RoomRef&, const RoomRef&) = default;
};

// "REQ_TURNUSER": dice is 6 when the seat plays again, 0 when the table starts.
struct TurnUserRequest {
  int roomid = 0;
  int dice = 0;
  std::string username;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text_integer("dice", m.dice);
    io.text("username", m.username);
  }
  friend bool operator==(const TurnUserRequest&, const TurnUserRequest&) = default;
};

// "REQ_ROLL_DICE"
struct RollDiceRequest {
  int roomid = 0;
  std::string roller;
  int dice = 0;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("roller", m.roller);
    io.text_integer("dice", m.dice);
  }
  friend bool operator==(const RollDiceRequest&, const RollDiceRequest&) = default;
};

inline constexpr char kStartMove[] = "startmove";
inline constexpr char kPathMove[] = "pathmove";

// "REQ_MOVE_TOKEN": path is the pawn's index; status "startmove" or "pathmove".
struct MoveTokenRequest {
  int roomid = 0;
  std::string mover;
  int path = 0;
  std::string status;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("mover", m.mover);
    io.text_integer("path", m.path);
    io.text("status", m.status);
  }
  friend bool operator==(const MoveTokenRequest&, const MoveTokenRequest&) = default;
};

inline constexpr char kTrue[] = "True";
inline constexpr char kFalse[] = "False";

// "REQ_AUTO": auto is "True" or "False".
struct AutoRequest {
  int roomid = 0;
  std::string user;
  std::string auto_;  // the key "auto"
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("user", m.user);
    io.text("auto", m.auto_);
  }
  friend bool operator==(const AutoRequest&, const AutoRequest&) = default;
};

// "RECONNECTED": the session id the server gave the connection before it dropped.
struct ReconnectedRequest {
  int roomid = 0;
  std::string username;
  std::string old_socketID;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("username", m.username);
    io.text("old_socketID", m.old_socketID);
  }
  friend bool operator==(const ReconnectedRequest&, const ReconnectedRequest&) = default;
};

// "REQ_CHAT": a phrase ends with "."; anything else is an emoji number.
struct ChatRequest {
  int roomid = 0;
  std::string username;
  std::string message;
  static void fields(auto& m, auto& io) {
    io.text_integer("roomid", m.roomid);
    io.text("username", m.username);
    io.text("message", m.message);
  }
  friend bool operator==(const ChatRequest&, const ChatRequest&) = default;
};

// "path" of a reconnection answer when the turn holder has moved no pawn: the empty text.
inline constexpr int kNoPawn = 10;

// "RECONNECT_RESULT": the room's last turn state.
struct ReconnectResult {
  int roomid = 0;  // a number here, unlike every other room key
  std::string reconnecter;
  std::string status;
  std::string mover;
  int path = kNoPawn;
  static void fields(auto& m, auto& io) {
    io.number("roomid", m.roomid);
    io.text("reconnecter", m.reconnecter);
    io.text("status", m.status);
    io.text("mover", m.mover);
    io.text_integer_or("path", m.path, kNoPawn);
  }
  friend bool operator==(const ReconnectResult&, const ReconnectResult&) = default;
};

// "REQ_TURNUSER_RESULT": whose turn it is and the die the server drew for it.
struct TurnUserResult {
  std::string turnuser;
  int dice = 0;
  static void fields(auto& m, auto& io) {
    io.text("turnuser", m.turnuser);
    io.number("dice", m.dice);
  }
  friend bool operator==(const TurnUserResult&, const TurnUserResult&) = default;
};

// "REQ_ROLL_DICE_RESULT"
struct RollDiceResult {
  std::string roller;
  int dice = 0;
  static void fields(auto& m, auto& io) {
    io.text("roller", m.roller);
    io.text_integer("dice", m.dice);
  }
  friend bool operator==(const RollDiceResult&, const RollDiceResult&) = default;
};

// "REQ_MOVE_TOKEN_RESULT"
struct MoveTokenResult {
  std::string status;
  std::string mover;
  int path = 0;
  static void fields(auto& m, auto& io) {
    io.text("status", m.status);
    io.text("mover", m.mover);
    io.text_integer("path", m.path);
  }
  friend bool operator==(const MoveTokenResult&, const MoveTokenResult&) = default;
};

// "REQ_AUTO_RESULT"
struct AutoResult {
  std::string user;
  std::string auto_;  // the key "auto"
  static void fields(auto& m, auto& io) {
    io.text("user", m.user);
    io.text("auto", m.auto_);
  }
  friend bool operator==(const AutoResult&, const AutoResult&) = default;
};

// Where a pawn of "TABLE_STATE" is.
inline constexpr char kInYard[] = "yard";
inline constexpr char kOnBoard[] = "board";
inline constexpr char kFinished[] = "finished";

// How far the server's current turn has got ("stage" of "TABLE_STATE").
inline constexpr char kStageStarting[] = "starting";  // no turn given yet
inline constexpr char kStageRoll[] = "roll";          // the holder must roll the die given
inline constexpr char kStageMove[] = "move";          // rolled: the holder must move
inline constexpr char kStageHandBack[] = "handback";  // played: the tables are to hand the turn back

// One pawn of "TABLE_STATE".
struct TablePawn {
  std::string place;  // kInYard, kOnBoard or kFinished
  int order = 0;      // its place in its seat's yard list, or in its board list (the order pawns left the yard)
  int path = 0;       // its index on its route in force
  int laps = 0;       // quick variant: laps of the ring added after the first
  std::string home;   // quick variant: kTrue once the home stretch is open
  int arrival = 0;    // when it came to its square: of two on one square, the earlier moves first
  static void fields(auto& m, auto& io) {
    io.text("place", m.place);
    io.number("order", m.order);
    io.number("path", m.path);
    io.number("laps", m.laps);
    io.text("home", m.home);
    io.number("arrival", m.arrival);
  }
  friend bool operator==(const TablePawn&, const TablePawn&) = default;
};

// One seat of "TABLE_STATE", named by its member.
struct TableSeat {
  std::string username;
  std::string capture;  // kTrue once the seat has landed on a lone pawn
  int captured_opponent = 0;
  int captured_mine = 0;
  std::vector<TablePawn> pawns;  // the seat's four pawns, by number
  static void fields(auto& m, auto& io) {
    io.text("username", m.username);
    io.text("capture", m.capture);
    io.number("captured_opponent", m.captured_opponent);
    io.number("captured_mine", m.captured_mine);
    io.array("pawns", m.pawns);
  }
  friend bool operator==(const TableSeat&, const TableSeat&) = default;
};

// "TABLE_STATE": the server's own table, sent to a member whose roll or move it refused, so that
// the device puts its table back and the turn goes on from there: whose turn it is (the seat
// the rules give it to; empty before the first turn), the die given for it, how far it has got,
// every seat's pawns, and what was refused and why.
struct TableStateResult {
  int roomid = 0;
  std::string refused;  // the request refused: "REQ_ROLL_DICE" or "REQ_MOVE_TOKEN"
  std::string reason;
  std::string stage;    // kStageStarting, kStageRoll, kStageMove or kStageHandBack
  std::string turnuser;
  int dice = 0;
  int turns = 0;        // rolls made so far
  std::vector<TableSeat> seats;
  static void fields(auto& m, auto& io) {
    io.number("roomid", m.roomid);
    io.text("refused", m.refused);
    io.text("reason", m.reason);
    io.text("stage", m.stage);
    io.text("turnuser", m.turnuser);
    io.number("dice", m.dice);
    io.number("turns", m.turns);
    io.array("seats", m.seats);
  }
  friend bool operator==(const TableStateResult&, const TableStateResult&) = default;
};

}  // namespace protocol::socket

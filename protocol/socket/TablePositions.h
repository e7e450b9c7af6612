#pragma once
// Moves and positions as the table's messages name them, read and written here for both ends.
// A "REQ_MOVE_TOKEN" names a pawn by its place in its seat's yard list ("startmove") or in its
// board list ("pathmove": the order the pawns left the yard), and a board move means what a tap
// on that pawn's square moves. "TABLE_STATE" describes a position seat by seat, each seat by
// its member's name, so that every device can seat it as it seats the members.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "protocol/socket/TableMessages.h"
#include "rules/socket/Rules.h"

namespace protocol::socket {

enum class MoveStatus : std::uint8_t { startMove, pathMove };

// A move as a device announces it.
struct ClientMove {
  MoveStatus status = MoveStatus::pathMove;
  int path = 0;
  bool operator==(const ClientMove&) const = default;
};

// How far the server's turn had got when it described its table.
enum class TurnStage : std::uint8_t { starting, roll, move, handBack };

// Where each member sits on this device: its rules seat, or nothing for a name not at the table.
using SeatOfMember = std::function<std::optional<int>(const std::string& name)>;

class TablePositions {
 public:
  // kStartMove or kPathMove.
  static const char* status_name(MoveStatus status);
  // The status a move's "status" text names; an error for any other text.
  static ludo::Result<MoveStatus> read_status(const std::string& text);
  // How `move` is announced, named in the position `before` it is played.
  static ClientMove name_move(const rules::socket::GameState& before, const rules::socket::Move& move);
  // kStageStarting, kStageRoll, kStageMove or kStageHandBack.
  static const char* stage_name(TurnStage stage);
  // The stage a "stage" text names; an error for any other text.
  static ludo::Result<TurnStage> read_stage(const std::string& text);

  // The move `named` makes for `seat` in `state`. An error when the seat does not hold the turn,
  // has no pawn at that place, or no pawn of it on that square can walk the die.
  static ludo::Result<rules::socket::Move> resolve_move(const rules::socket::GameState& state, int seat,
                                                        ClientMove named);

  // The position of `state` (its turn, rolls and every seat's pawns), rules seat s named
  // `names[s]`. The other keys of the message are the sender's to fill.
  static TableStateResult describe(const rules::socket::GameState& state, const std::vector<std::string>& names);
  // The position `message` describes, on a table of `variant` with `seat_count` seats, each
  // member at the seat `seat_of` gives it, a roll awaited from the seat holding the turn (a
  // roll already made is the caller's to play again). An error, naming what is wrong, for a
  // member not at the table or named twice, a seat left out, or a pawn that cannot stand where
  // the message puts it; nothing is built then.
  static ludo::Result<rules::socket::GameState> read(const TableStateResult& message, rules::socket::Variant variant,
                                                     int seat_count, const SeatOfMember& seat_of);
};

}  // namespace protocol::socket

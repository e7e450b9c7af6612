#pragma once
// The seat's own play: the move it makes by itself after a roll, and the fixed choice of an
// automatic (or timed-out) seat. There is no scoring of moves.

#include <optional>

#include "rules/socket/Rules.h"

namespace rules::socket {

class ComputerPlayer {
 public:
  // The move every seat makes without a tap: on a six with no pawn on the board the first
  // yard pawn comes out; on 1-5 a single board pawn that can move is moved. Nothing when the
  // player has a choice to make (or no move awaits).
  static std::optional<Move> forcedMove(const GameState& state);

  // The automatic choice: on a six the first yard pawn comes out; otherwise the first board
  // pawn, in the order they left the yard, that can move, as a tap on its square moves it.
  // Nothing when no move awaits.
  static std::optional<Move> choose(const GameState& state);
};

}  // namespace rules::socket

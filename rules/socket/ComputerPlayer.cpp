#include "rules/socket/ComputerPlayer.h"

namespace rules::socket {

std::optional<Move> ComputerPlayer::forcedMove(const GameState& state) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const SeatState& seat = state.seat(state.turn);
  if (state.die == 6) {
    if (seat.board.empty() && !seat.yard.empty())
      return Move{state.turn, seat.yard[0], MoveKind::leaveYard};
    return std::nullopt;
  }
  if (seat.board.size() != 1) return std::nullopt;
  return Rules::squareMove(state, seat.pawns[static_cast<std::size_t>(seat.board[0])].square);
}

std::optional<Move> ComputerPlayer::choose(const GameState& state) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const SeatState& seat = state.seat(state.turn);
  if (state.die == 6 && !seat.yard.empty())
    return Move{state.turn, seat.yard[0], MoveKind::leaveYard};
  for (const auto id : seat.board) {
    // The pawn is picked in yard-leaving order, but the tap on its square moves whichever
    // pawn of the seat arrived there first and can move.
    if ((state.movable >> id & 1u) != 0)
      return Rules::squareMove(state, seat.pawns[id].square);
  }
  return std::nullopt;
}

}  // namespace rules::socket

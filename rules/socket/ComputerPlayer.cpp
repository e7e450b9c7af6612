/*
 * Suggests a move from the state without changing it. Both methods return nothing unless a move is
 * awaited, so they can be asked in any phase.
 */
#include "rules/socket/ComputerPlayer.h"

#include "rules/socket/Steps.h"

namespace rules::socket {

std::optional<Move> ComputerPlayer::forcedMove(const GameState& state) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const SeatState& seat = state.seat(state.turn);
  if (state.die == 6) {
    if (seat.board.empty() && !seat.yard.empty())
      return Move{state.turn, seat.yard[0], MoveKind::leaveYard};
    // With a pawn already out, or nothing in the yard, a six forces no move.
    return std::nullopt;
  }
  if (seat.board.size() != 1) return std::nullopt;
  return Rules::squareMove(state, seat.pawns[static_cast<std::size_t>(seat.board[0])].square);
}

std::optional<Move> ComputerPlayer::choose(const GameState& state) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  return Steps::automaticMove(state);
}

}  // namespace rules::socket

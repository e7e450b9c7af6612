/*
 * Resolves a walk that lands on a square holding one pawn, and closes a won game; land calls
 * capture before the mover arrives, and win last.
 */
#include "rules/socket/Steps.h"

namespace rules::socket {
namespace {

// The one pawn standing on a square that holds exactly one.
PawnRef lonePawn(const GameState& state, SquareId square) {
  for (int s = 0; s < state.seatCount; ++s)
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = state.pawn(s, p);
      // Yard pawns are skipped because their square, 0 by default, could match a real one.
      if (pawn.place != PawnPlace::yard && pawn.square == square) return {s, p};
    }
  return {};
}

}  // namespace

void Steps::capture(GameState& state, const Move& move, SquareId square, MoveEvents& events,
                    int& tableDie) {
  const PawnRef lone = lonePawn(state, square);
  SeatState& seat = state.seat(move.seat);
  seat.captureMark = true;
  events.captureMarkSet = true;
  if (lone.seat == move.seat) return;
  ++seat.capturedOpponent;
  ++state.seat(lone.seat).capturedMine;
  state.sendToYard(lone.seat, lone.pawn);
  events.captured = lone;
  // Move reads this six as an extra turn and passes it to nextSeat.
  tableDie = 6;
}

void Steps::win(GameState& state, int seat, MoveEvents& events) {
  events.winner = seat;
  state.phase = Phase::over;
  // Move skips handBack after a win, so the die and mask are cleared here.
  state.die = 0;
  state.movable = 0;
  state.rankingSeats[0] = static_cast<std::int8_t>(seat);
  state.rankingCount = 1;
  for (int s = 0; s < state.seatCount; ++s)
    if (s != seat) state.rankingSeats[static_cast<std::size_t>(state.rankingCount++)] = static_cast<std::int8_t>(s);
}

}  // namespace rules::socket

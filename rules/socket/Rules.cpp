#include "rules/socket/Rules.h"

#include <string>

#include "rules/socket/Steps.h"
#include "rules/socket/Turns.h"

namespace rules::socket {
namespace {

// The reason no roll can be played now, or nullptr. Plain text keeps the common case cheap.
const char* rollRefusal(const GameState& state) {
  if (state.phase == Phase::over) return "the game is over";
  if (state.phase == Phase::awaitingMove) return "the last roll has not been played yet";
  return nullptr;
}

// The reason a move is not open now, or nullptr.
const char* moveRefusal(const GameState& state, const Move& move) {
  if (state.phase == Phase::over) return "the game is over";
  if (state.phase == Phase::awaitingRoll) return "no die has been rolled for this turn";
  if (move.seat != state.turn) return "that seat does not hold the turn";
  if (move.pawn < 0 || move.pawn >= kPawnsPerSeat) return "a seat has pawns 0 to 3 only";
  const PawnState& pawn = state.pawn(move.seat, move.pawn);
  if (move.kind == MoveKind::leaveYard) {
    if (pawn.place != PawnPlace::yard) return "that pawn is not in the yard";
    if (state.die != 6) return "a pawn leaves the yard only on a six";
    return nullptr;
  }
  if (pawn.place != PawnPlace::board) return "that pawn is not on the board";
  if ((state.movable >> move.pawn & 1u) == 0) return "that pawn would pass the end of its route";
  if (Steps::tapPawn(state, pawn.square) != move.pawn)
    return "a pawn that arrived earlier on that square moves first";
  return nullptr;
}

Result<RollEvents> openRoll(const GameState& state) {
  if (const char* refusal = rollRefusal(state)) return Error{refusal};
  return RollEvents{};
}

Result<MoveEvents> openMove(const GameState& state, const Move& move) {
  if (const char* refusal = moveRefusal(state, move))
    return Error{std::string(refusal) + " (seat " + std::to_string(move.seat) + ", pawn " +
                 std::to_string(move.pawn) + ")"};
  // Copied from a constant in whole words: built here field by field, the copy into the
  // Result would reload it before the narrow stores are done, which stalls.
  static constexpr MoveEvents kNothingYet{};
  return kNothingYet;
}

}  // namespace

bool Rules::isMovePossible(const GameState& state, int seat, int pawn) {
  if (seat < 0 || seat >= state.seatCount || pawn < 0 || pawn >= kPawnsPerSeat) return false;
  return Steps::canMove(state, seat, state.pawn(seat, pawn), state.die);
}

MoveList Rules::legalMoves(const GameState& state) {
  MoveList moves;
  if (state.phase != Phase::awaitingMove) return moves;
  const SeatState& seat = state.seat(state.turn);
  if (state.die == 6)
    for (const auto id : seat.yard) moves.push({state.turn, id, MoveKind::leaveYard});
  // One move per occupied square: the pawn its tap moves.
  for (const auto id : seat.board)
    if ((state.movable >> id & 1u) != 0 && Steps::tapPawn(state, seat.pawns[id].square) == id)
      moves.push({state.turn, id, MoveKind::walk});
  return moves;
}

std::optional<Move> Rules::squareMove(const GameState& state, SquareId square) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const int pawn = Steps::tapPawn(state, square);
  if (pawn < 0) return std::nullopt;
  return Move{state.turn, pawn, MoveKind::walk};
}

// Each step fills the events inside the Result it returns: built elsewhere and copied in,
// the small fields would be stored piecewise and reloaded whole, which stalls the processor.
Result<RollEvents> Rules::rollInPlace(GameState& state, int value) {
  Result<RollEvents> result = openRoll(state);
  if (result && (value < 1 || value > 6))
    result = Error{"a die shows 1 to 6, not " + std::to_string(value)};
  if (result) Steps::roll(state, value, result.value());
  return result;
}

Result<RollEvents> Rules::rollInPlace(GameState& state, Random& random) {
  Result<RollEvents> result = openRoll(state);
  if (!result) return result;
  const DieDraw draw = Turns::drawDie(state.seat(state.turn).dice, random);
  result.value().tripleSixReplaced = draw.tripleSixReplaced;
  result.value().blockClosedOnSix = draw.blockClosedOnSix;
  Steps::roll(state, draw.value, result.value());
  return result;
}

Result<MoveEvents> Rules::applyInPlace(GameState& state, const Move& move) {
  Result<MoveEvents> result = openMove(state, move);
  if (result) Steps::move(state, move, result.value());
  return result;
}

Result<Outcome<RollEvents>> Rules::roll(const GameState& state, int value) {
  GameState next = state;
  auto events = rollInPlace(next, value);
  if (!events) return Error{events.error()};
  return Outcome<RollEvents>{next, events.value()};
}

Result<Outcome<RollEvents>> Rules::roll(const GameState& state, Random& random) {
  GameState next = state;
  auto events = rollInPlace(next, random);
  if (!events) return Error{events.error()};
  return Outcome<RollEvents>{next, events.value()};
}

Result<Outcome<MoveEvents>> Rules::apply(const GameState& state, const Move& move) {
  GameState next = state;
  auto events = applyInPlace(next, move);
  if (!events) return Error{events.error()};
  return Outcome<MoveEvents>{next, events.value()};
}

}  // namespace rules::socket

#include "rules/socket/Rules.h"

#include <bit>
#include <string>

#include "rules/socket/Turns.h"

namespace rules::socket {
namespace {

// The only legality test: a move ends on or before the last square of the route in force.
// Both conditions are always evaluated, which keeps the callers' loops free of jumps.
bool canMove(const GameState& state, int seat, const PawnState& pawn, int steps) {
  const bool onBoard = pawn.place == PawnPlace::board;
  const bool fits = pawn.index + static_cast<std::uint32_t>(steps) < state.routeLength(seat, pawn);
  return onBoard & fits;
}

// The one pawn standing on a square that holds exactly one.
PawnRef lonePawn(const GameState& state, SquareId square) {
  for (int s = 0; s < state.seatCount; ++s)
    for (int p = 0; p < kPawnsPerSeat; ++p) {
      const PawnState& pawn = state.pawn(s, p);
      if (pawn.place != PawnPlace::yard && pawn.square == square) return {s, p};
    }
  return {};
}

// Bit p set when pawn p of the seat holding the turn can walk the waiting die. This and the
// next loop run over all four pawns: a seat's varying number of board pawns would cost a
// mispredicted loop exit at every call.
unsigned movablePawns(const GameState& state) {
  const SeatState& seat = state.seat(state.turn);
  unsigned mask = 0;
  for (int p = 0; p < kPawnsPerSeat; ++p)
    mask |= static_cast<unsigned>(canMove(state, state.turn, seat.pawns[static_cast<std::size_t>(p)], state.die)) << p;
  return mask;
}

// The pawn a tap on the square moves: the earliest arrival there among the movable pawns of
// the seat holding the turn, or -1. Almost always one pawn is a candidate, so the comparison
// of arrivals is left to the rare shared square.
int tapPawn(const GameState& state, SquareId square) {
  const SeatState& seat = state.seat(state.turn);
  unsigned onSquare = 0;
  for (int p = 0; p < kPawnsPerSeat; ++p)
    onSquare |= static_cast<unsigned>(seat.pawns[static_cast<std::size_t>(p)].square == square) << p;
  unsigned candidates = onSquare & state.movable;
  if (candidates == 0) return -1;
  int chosen = std::countr_zero(candidates);
  for (candidates &= candidates - 1; candidates != 0; candidates &= candidates - 1) {
    const int p = std::countr_zero(candidates);
    if (seat.pawns[static_cast<std::size_t>(p)].arrival < seat.pawns[static_cast<std::size_t>(chosen)].arrival)
      chosen = p;
  }
  return chosen;
}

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
  if (tapPawn(state, pawn.square) != move.pawn)
    return "a pawn that arrived earlier on that square moves first";
  return nullptr;
}

}  // namespace

bool Rules::isMovePossible(const GameState& state, int seat, int pawn) {
  if (seat < 0 || seat >= state.seatCount || pawn < 0 || pawn >= kPawnsPerSeat) return false;
  return canMove(state, seat, state.pawn(seat, pawn), state.die);
}

MoveList Rules::legalMoves(const GameState& state) {
  MoveList moves;
  if (state.phase != Phase::awaitingMove) return moves;
  const SeatState& seat = state.seat(state.turn);
  if (state.die == 6)
    for (const auto id : seat.yard) moves.push({state.turn, id, MoveKind::leaveYard});
  // One move per occupied square: the pawn its tap moves.
  for (const auto id : seat.board)
    if ((state.movable >> id & 1u) != 0 && tapPawn(state, seat.pawns[id].square) == id)
      moves.push({state.turn, id, MoveKind::walk});
  return moves;
}

std::optional<Move> Rules::squareMove(const GameState& state, SquareId square) {
  if (state.phase != Phase::awaitingMove) return std::nullopt;
  const int pawn = tapPawn(state, square);
  if (pawn < 0) return std::nullopt;
  return Move{state.turn, pawn, MoveKind::walk};
}

// Each step fills the events inside the Result it returns: built elsewhere and copied in,
// the small fields would be stored piecewise and reloaded whole, which stalls the processor.
Result<RollEvents> Rules::rollInPlace(GameState& state, int value) {
  Result<RollEvents> result = openRoll(state);
  if (result && (value < 1 || value > 6))
    result = Error{"a die shows 1 to 6, not " + std::to_string(value)};
  if (result) playRoll(state, value, result.value());
  return result;
}

Result<RollEvents> Rules::rollInPlace(GameState& state, Random& random) {
  Result<RollEvents> result = openRoll(state);
  if (!result) return result;
  const DieDraw draw = Turns::drawDie(state.seat(state.turn).dice, random);
  result.value().tripleSixReplaced = draw.tripleSixReplaced;
  result.value().blockClosedOnSix = draw.blockClosedOnSix;
  playRoll(state, draw.value, result.value());
  return result;
}

Result<MoveEvents> Rules::applyInPlace(GameState& state, const Move& move) {
  Result<MoveEvents> result = openMove(state, move);
  if (result) playMove(state, move, result.value());
  return result;
}

Result<RollEvents> Rules::openRoll(const GameState& state) {
  if (const char* refusal = rollRefusal(state)) return Error{refusal};
  return RollEvents{};
}

Result<MoveEvents> Rules::openMove(const GameState& state, const Move& move) {
  if (const char* refusal = moveRefusal(state, move))
    return Error{std::string(refusal) + " (seat " + std::to_string(move.seat) + ", pawn " +
                 std::to_string(move.pawn) + ")"};
  // Copied from a constant in whole words: built here field by field, the copy into the
  // Result would reload it before the narrow stores are done, which stalls.
  static constexpr MoveEvents kNothingYet{};
  return kNothingYet;
}

void Rules::playMove(GameState& state, const Move& move, MoveEvents& events) {
  events.move = move;
  if (move.kind == MoveKind::leaveYard) {
    // The start square is a star: nobody is captured there and no mark is set.
    state.seat(move.seat).yard.remove(move.pawn);
    state.moveTo(move.seat, move.pawn, 0);
    events.landedOn = state.pawn(move.seat, move.pawn).square;
    events.extraTurn = true;
    handBack(state, 6);
    return;
  }
  int tableDie = state.die;
  const std::uint32_t target = walkTarget(state, move, events, tableDie);
  land(state, move, target, events, tableDie);
  if (events.winner) return;
  events.extraTurn = tableDie == 6;
  handBack(state, tableDie);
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

void Rules::playRoll(GameState& state, int value, RollEvents& events) {
  ++state.turnCount;
  state.die = value;
  SeatState& seat = state.seat(state.turn);
  if (state.variant == Variant::quick) {
    // Judging a move lengthens a quick route that is too short for it: the home stretch once
    // the seat holds its capture mark, another lap of the ring otherwise. Every board pawn of
    // the seat is judged after each roll, so every one of them is extended.
    for (const auto id : seat.board) {
      PawnState& pawn = seat.pawns[id];
      if (pawn.index + static_cast<std::uint32_t>(value) < state.routeLength(state.turn, pawn)) continue;
      if (!seat.captureMark)
        ++pawn.extraLaps;
      else
        pawn.homeOpen = true;
    }
  }
  state.phase = Phase::awaitingMove;
  state.movable = static_cast<std::uint8_t>(movablePawns(state));
  events.seat = state.turn;
  events.value = value;
  // Some move is open exactly when a yard pawn may leave or a board pawn can walk.
  if (state.movable == 0 && (value != 6 || seat.yard.empty())) {
    events.handedBack = true;
    handBack(state, value);
  }
}

std::uint32_t Rules::walkTarget(const GameState& state, const Move& move, MoveEvents& events,
                                int& tableDie) {
  const PawnState& pawn = state.pawn(move.seat, move.pawn);
  events.fromIndex = pawn.index;
  const std::uint32_t target = pawn.index + static_cast<std::uint32_t>(state.die);
  if (state.variant != Variant::arrow) return target;
  const SquareId square = state.squareAt(move.seat, pawn, target);
  const Square& start = state.board().squares[square];
  if (!start.isArrowStart) return target;
  // A length-3 arrow carries only the seat it belongs to; an arrow never leads past the end.
  if (start.arrowSteps == 3 && square != state.seatPosition(move.seat).arrowPath) return target;
  const std::uint32_t end = target + static_cast<std::uint32_t>(start.arrowSteps);
  if (start.arrowSteps < 1 || end >= state.routeLength(move.seat, pawn)) return target;
  events.arrow = ArrowJump{square, state.squareAt(move.seat, pawn, end), start.arrowSteps};
  tableDie = 6;
  return end;
}

void Rules::land(GameState& state, const Move& move, std::uint32_t target, MoveEvents& events,
                 int& tableDie) {
  const PawnState& mover = state.pawn(move.seat, move.pawn);
  const SquareId square = state.squareAt(move.seat, mover, target);
  if (state.board().squares[square].isStar) {
    events.onStar = true;
  } else {
    // The mover is still counted on the square it left, never on this one.
    const int standing = state.occupancy[square];
    PawnRef lone;
    if (standing == 1) lone = lonePawn(state, square);
    // Only a lone pawn is taken; two or more on a square are safe whatever their colours.
    if (standing == 1) {
      SeatState& seat = state.seat(move.seat);
      seat.captureMark = true;
      events.captureMarkSet = true;
      if (lone.seat != move.seat) {
        ++seat.capturedOpponent;
        ++state.seat(lone.seat).capturedMine;
        state.sendToYard(lone.seat, lone.pawn);
        events.captured = lone;
        tableDie = 6;
      }
    }
  }
  state.moveTo(move.seat, move.pawn, target);
  events.toIndex = target;
  events.landedOn = square;

  const PawnState& arrived = state.pawn(move.seat, move.pawn);
  if (target + 1 != state.routeLength(move.seat, arrived) || !state.board().squares[square].isFinal)
    return;
  events.finished = true;
  state.finish(move.seat, move.pawn);
  const SeatState& seat = state.seat(move.seat);
  if (state.variant != Variant::quick && (!seat.yard.empty() || !seat.board.empty())) {
    tableDie = 6;
    return;
  }
  // The first seat home wins; the others follow by seat index, whatever their progress.
  events.winner = move.seat;
  state.phase = Phase::over;
  state.die = 0;
  state.movable = 0;
  state.rankingSeats[0] = static_cast<std::int8_t>(move.seat);
  state.rankingCount = 1;
  for (int s = 0; s < state.seatCount; ++s)
    if (s != move.seat) state.rankingSeats[static_cast<std::size_t>(state.rankingCount++)] = static_cast<std::int8_t>(s);
}

void Rules::handBack(GameState& state, int tableDie) {
  state.turn = Turns::nextSeat(state.turn, state.seatCount, tableDie);
  state.die = 0;
  state.movable = 0;
  state.phase = Phase::awaitingRoll;
}

}  // namespace rules::socket

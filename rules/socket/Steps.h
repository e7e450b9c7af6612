#pragma once
// What a roll and a move do to a state that accepts them, with no checks; for the rules' own
// files only. Rules checks outside input before it calls these, and a simulation's automatic
// play only makes open moves. Inline, because every simulated turn runs them and a call into
// another file per step costs about as much as the step.

#include <bit>
#include <cstdint>

#include "rules/socket/Rules.h"
#include "rules/socket/Turns.h"

namespace rules::socket {

class Steps {
 public:
  // The only legality test: a board pawn's move ends on or before the last square of its route
  // in force. Both conditions are always evaluated, which keeps the callers' loops free of jumps.
  static bool canMove(const GameState& state, int seat, const PawnState& pawn, int steps) {
    const bool onBoard = pawn.place == PawnPlace::board;
    const bool fits = pawn.index + static_cast<std::uint32_t>(steps) < state.routeLength(seat, pawn);
    return onBoard & fits;
  }

  // The pawn a tap on the square moves: the earliest arrival there among the movable pawns of
  // the seat holding the turn, or -1. Almost always one pawn is a candidate, so the comparison
  // of arrivals is left to the rare shared square.
  static int tapPawn(const GameState& state, SquareId square) {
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

  // The automatic choice while a roll awaits its move (see ComputerPlayer::choose); nothing
  // when no move is open.
  static std::optional<Move> automaticMove(const GameState& state) {
    const SeatState& seat = state.seat(state.turn);
    if (state.die == 6 && !seat.yard.empty()) return Move{state.turn, seat.yard[0], MoveKind::leaveYard};
    // The pawn is picked in yard-leaving order, but the tap on its square moves whichever pawn
    // of the seat arrived there first and can move.
    for (const auto id : seat.board)
      if ((state.movable >> id & 1u) != 0)
        return Move{state.turn, tapPawn(state, seat.pawns[id].square), MoveKind::walk};
    return std::nullopt;
  }

  // A roll of value (1-6) while a roll is awaited.
  static void roll(GameState& state, int value, RollEvents& events) {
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

  // One of the open moves of the roll waiting to be played.
  static void move(GameState& state, const Move& move, MoveEvents& events) {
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

 private:
  // Bit p set when pawn p of the seat holding the turn can walk the waiting die. The loop runs
  // over all four pawns: a seat's varying number of board pawns would cost a mispredicted loop
  // exit at every call.
  static unsigned movablePawns(const GameState& state) {
    const SeatState& seat = state.seat(state.turn);
    unsigned mask = 0;
    for (int p = 0; p < kPawnsPerSeat; ++p)
      mask |= static_cast<unsigned>(canMove(state, state.turn, seat.pawns[static_cast<std::size_t>(p)], state.die)) << p;
    return mask;
  }

  // The route index a walk ends on, an arrow included; an arrow makes the table die a six.
  static std::uint32_t walkTarget(const GameState& state, const Move& move, MoveEvents& events,
                                  int& tableDie) {
    const PawnState& pawn = state.pawn(move.seat, move.pawn);
    events.fromIndex = pawn.index;
    const std::uint32_t target = pawn.index + static_cast<std::uint32_t>(state.die);
    if (state.variant != Variant::arrow) return target;
    return arrowTarget(state, move, target, events, tableDie);
  }

  // The end of the arrow starting at target, if it carries this seat's pawn.
  static std::uint32_t arrowTarget(const GameState& state, const Move& move, std::uint32_t target,
                                   MoveEvents& events, int& tableDie) {
    const PawnState& pawn = state.pawn(move.seat, move.pawn);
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

  // Captures on the square the walk ends on, moves the pawn there, and finishes it or wins the
  // game when that square ends its route.
  static void land(GameState& state, const Move& move, std::uint32_t target, MoveEvents& events,
                   int& tableDie) {
    const PawnState& mover = state.pawn(move.seat, move.pawn);
    const SquareId square = state.squareAt(move.seat, mover, target);
    if (state.board().squares[square].isStar) {
      events.onStar = true;
    } else if (state.occupancy[square] == 1) {
      // The mover is still counted on the square it left, never on this one. Only a lone pawn
      // is taken; two or more on a square are safe whatever their colours.
      capture(state, move, square, events, tableDie);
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
    win(state, move.seat, events);
  }

  // Landing on a square that holds one pawn sets the mover's capture mark, and takes that pawn
  // when it belongs to another seat.
  static void capture(GameState& state, const Move& move, SquareId square, MoveEvents& events,
                      int& tableDie);
  // The first seat home wins; the others follow by seat index, whatever their progress.
  static void win(GameState& state, int seat, MoveEvents& events);

  static void handBack(GameState& state, int tableDie) {
    state.turn = Turns::nextSeat(state.turn, state.seatCount, tableDie);
    state.die = 0;
    state.movable = 0;
    state.phase = Phase::awaitingRoll;
  }
};

}  // namespace rules::socket

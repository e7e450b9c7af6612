/*
 * Applies one game action at a time to a GameState and records what happened in an events object.
 * A roll either ends the turn at once or leaves die and movable set for move, which walks the
 * pawn, lets land settle captures, pairs and arrivals, and then hands over to endTurn. The game
 * can end through a finished seat, a departure, a dead table or the roll limit, with endTest or
 * placeByProgress filling the places still open. endTurn puts the phase back to awaitingRoll, so
 * it must not run once the game is over.
 */
#include "rules/contest/Steps.h"

#include <algorithm>
#include <utility>

#include "rules/contest/Movement.h"

namespace rules::contest {
namespace {

// Positions count along each seat's own route, so they are turned into squares before being
// compared.
int pawnsOfSeatOn(const GameState& state, int seat, SquareId square) {
  int count = 0;
  for (const PawnState& pawn : state.seat(seat).pawns)
    count += pawn.onBoard() && state.squareOf(seat, pawn.position) == square ? 1 : 0;
  return count;
}

}  // namespace

void Steps::roll(GameState& state, int value, RollEvents& events) {
  ++state.turnCount;
  events.seat = state.turn;
  events.value = value;
  // extraRoll remembers the six, because move clears the die before it calls endTurn.
  if (value == 6) {
    ++state.sixesInRow;
    state.extraRoll = true;
  } else {
    state.sixesInRow = 0;
    state.extraRoll = false;
  }
  // The third six is not played: the turn passes without an extra roll, and endTurn starts the
  // count again.
  if (state.sixesInRow == 3) {
    events.thirdSix = true;
    endTurn(state, false, events.turn);
    return;
  }
  state.die = value;
  state.movable = Movement::movablePawns(state, state.turn, value);
  events.movable = state.movable;
  // Even a six passes the turn when no pawn can use it.
  if (state.movable == 0) {
    events.noMove = true;
    endTurn(state, false, events.turn);
    // endTurn may already have ended the game at the roll limit, and the seats must not be placed
    // twice.
    if (state.phase != Phase::over && isDead(state)) {
      placeByProgress(state);
      events.turn.gameOver = true;
    }
    return;
  }
  state.phase = Phase::awaitingMove;
  events.forcedPawn = Movement::forcedPawn(state);
}

void Steps::move(GameState& state, int pawnIndex, MoveEvents& events) {
  const PawnRef mover{state.turn, pawnIndex};
  const PawnState& pawn = state.pawn(mover);
  events.pawn = mover;
  events.from = pawn.position;
  if (!pawn.onBoard()) {
    events.to = 0;
  } else {
    // The distance depends on the die, which is therefore cleared only after the walk.
    events.to = pawn.position + Movement::squaresToWalk(pawn, state.die);
    if (pawn.inPair()) {
      // The partner walks first, so it is the earlier arrival on the square.
      events.partner = PawnRef{mover.seat, pawn.partner};
      state.moveTo(*events.partner, events.to);
    }
  }
  state.moveTo(mover, events.to);
  events.landedOn = state.squareOf(mover.seat, events.to);
  // These resets come before land, because land can end the game and a later write would undo
  // Phase::over.
  state.die = 0;
  state.movable = 0;
  state.phase = Phase::awaitingRoll;
  land(state, mover, events);
  // A seat that has just finished gets no extra roll, even after a six.
  if (events.seatFinished) {
    events.turn.gameOver = state.phase == Phase::over;
    if (!events.turn.gameOver) endTurn(state, false, events.turn);
    return;
  }
  const bool captured = events.capturedCount > 0;
  endTurn(state, state.extraRoll || captured || events.reachedHome > 0, events.turn);
}

// A pair that lands on a protected square splits there, and the move then ends or goes on once,
// as a single pawn's would: a six or a pawn home gives another roll (nothing is captured
// there). Every member that arrives home counts as a pawn home.
void Steps::land(GameState& state, PawnRef mover, MoveEvents& events) {
  const SquareId square = events.landedOn;
  if (state.board().isProtected(square)) {
    if (events.partner) {
      state.splitPair(mover);
      events.pairSplit = true;
      arriveHome(state, *events.partner, events);
    }
    arriveHome(state, mover, events);
    return;
  }
  // The other pawns on the square, from the last arrival to the first.
  const int movers = events.partner ? 2 : 1;
  // occupancy includes the movers, so only a larger count means that other pawns are there.
  const SquarePawns onSquare =
      state.occupancy[square] > movers ? state.pawnsOn(square) : SquarePawns{};
  for (int i = onSquare.size() - 1; i >= 0; --i) {
    const PawnRef other = onSquare[i];
    if (other == mover || (events.partner && other == *events.partner)) continue;
    // Without this check the partner would be entered in captured a second time.
    if (state.pawn(other).position == kYard) continue;  // went back with its captured partner
    if (other.seat != mover.seat) {
      // Two or more pawns of one other seat are safe, except in Master where everyone is taken.
      if (state.variant == Variant::master || pawnsOfSeatOn(state, other.seat, square) == 1)
        capture(state, mover, other, events);
    } else if (state.variant == Variant::master && !state.pawn(mover).inPair() &&
               !state.pawn(other).inPair()) {
      // Only two single pawns join: a pawn already in a pair keeps its partner.
      (void)state.joinPair(mover, other);
      events.joinedWith = other;
    }
  }
  if (events.partner) arriveHome(state, *events.partner, events);
  arriveHome(state, mover, events);
}

void Steps::capture(GameState& state, PawnRef mover, PawnRef victim, MoveEvents& events) {
  SeatState& seat = state.seat(mover.seat);
  // The event is reported only by the capture that changes the flag.
  if (!seat.canEnterHome) events.homeUnlocked = true;
  seat.canEnterHome = true;
  // A captured pair goes back to the yard together.
  const PawnState& caught = state.pawn(victim);
  if (caught.inPair()) {
    const PawnRef partner{victim.seat, caught.partner};
    // capturedCount counts pawns, so a captured pair adds 2.
    events.captured[static_cast<std::size_t>(events.capturedCount++)] = partner;
    state.sendToYard(partner);
  }
  events.captured[static_cast<std::size_t>(events.capturedCount++)] = victim;
  state.sendToYard(victim);
}

void Steps::arriveHome(GameState& state, PawnRef pawn, MoveEvents& events) {
  // The seatFinished test keeps one move from giving the seat two places.
  if (!state.pawn(pawn).home() || events.seatFinished) return;
  SeatState& seat = state.seat(pawn.seat);
  ++seat.finishedPawns;
  ++events.reachedHome;
  const int needed = state.variant == Variant::quick ? 1 : kPawnsPerSeat;
  if (seat.finishedPawns < needed) return;
  events.seatFinished = true;
  finishSeat(state, pawn.seat);
}

// A roll still waiting for its move is dropped, and so is the extra roll a six had earned.
void Steps::skip(GameState& state, SeatEvents& events) {
  events.seat = state.turn;
  endTurn(state, false, events.turn);
}

void Steps::leave(GameState& state, int seatIndex, SeatEvents& events) {
  events.seat = seatIndex;
  events.pawnsToYard = true;
  for (int p = 0; p < kPawnsPerSeat; ++p) state.sendToYard({seatIndex, p});
  state.seat(seatIndex).left = true;
  // The seat is marked as left first, or it would still count as playing here.
  endTest(state);
  events.turn.gameOver = state.phase == Phase::over;
  if (events.turn.gameOver) return;
  if (state.turn == seatIndex) {
    endTurn(state, false, events.turn);
    return;
  }
  events.turn.nextSeat = state.turn;
  // Only a roll still waiting for its move has a movable set to refresh.
  if (state.phase != Phase::awaitingMove) return;
  // The pawns that went back may have formed a blockade or been the only pawn in reach.
  state.movable = Movement::movablePawns(state, state.turn, state.die);
  if (state.movable == 0) endTurn(state, false, events.turn);
}

int Steps::nextSeat(const GameState& state, int current) {
  // k runs up to seatCount, so current itself is tried last: from seat 3 of 4 the order is 0, 1,
  // 2, 3.
  for (int k = 1; k <= state.seatCount; ++k) {
    const int seat = (current + k) % state.seatCount;
    if (state.seat(seat).playing()) return seat;
  }
  return current;
}

void Steps::finishSeat(GameState& state, int seatIndex) {
  state.seat(seatIndex).finished = true;
  state.finishOrder[static_cast<std::size_t>(state.finishCount++)] =
      static_cast<std::int8_t>(seatIndex);
  endTest(state);
}

bool Steps::isDead(const GameState& state) {
  for (int s = 0; s < state.seatCount; ++s) {
    if (!state.seat(s).playing()) continue;
    for (const PawnState& pawn : state.seat(s).pawns)
      if (!pawn.onBoard()) return false;  // a six always brings it out
  }
  // With no pawn left in a yard, each roll is tried for each playing seat; a single open move
  // keeps the game going.
  for (int s = 0; s < state.seatCount; ++s) {
    if (!state.seat(s).playing()) continue;
    for (int roll = 1; roll <= 6; ++roll)
      if (Movement::movablePawns(state, s, roll) != 0) return false;
  }
  return true;
}

void Steps::placeByProgress(GameState& state) {
  // Only the first count entries are filled. The rest stay 0 and would name seat 0 again, so the
  // sort and the loop below stop at count.
  std::array<int, kMaxSeats> order{};
  int count = 0;
  for (int s = 0; s < state.seatCount; ++s)
    if (state.seat(s).playing()) order[static_cast<std::size_t>(count++)] = s;
  // Pawns home outweigh distance: 2 home with 60 walked ranks above 1 home with 90. A pawn on
  // position 0 adds 1.
  const auto progress = [&state](int seat) {
    int walked = 0;
    for (const PawnState& pawn : state.seat(seat).pawns) walked += pawn.position + 1;
    return std::pair{static_cast<int>(state.seat(seat).finishedPawns), walked};
  };
  // Most pawns home first, then the most squares walked; a tie keeps seat order.
  std::stable_sort(order.begin(), order.begin() + count,
                   [&progress](int a, int b) { return progress(a) > progress(b); });
  for (int i = 0; i < count; ++i) {
    const int seat = order[static_cast<std::size_t>(i)];
    state.seat(seat).finished = true;
    state.finishOrder[static_cast<std::size_t>(state.finishCount++)] =
        static_cast<std::int8_t>(seat);
  }
  // die, movable and extraRoll need no reset, since both callers get here after endTurn has
  // cleared them.
  state.phase = Phase::over;
}

void Steps::endTest(GameState& state) {
  // Past this line at most one seat is still playing, so the loop adds at most one place. A
  // departure itself adds no entry to finishOrder.
  if (state.phase == Phase::over || state.playingSeats() > 1) return;
  for (int s = 0; s < state.seatCount; ++s)
    if (state.seat(s).playing()) {
      state.seat(s).finished = true;
      state.finishOrder[static_cast<std::size_t>(state.finishCount++)] =
          static_cast<std::int8_t>(s);
    }
  state.phase = Phase::over;
  // leave can end the game between a roll and its move, so the pending roll is cleared here.
  state.die = 0;
  state.movable = 0;
  state.extraRoll = false;
}

void Steps::endTurn(GameState& state, bool extraRoll, TurnEnd& turn) {
  state.die = 0;
  state.movable = 0;
  state.phase = Phase::awaitingRoll;
  state.extraRoll = false;
  // sixesInRow is kept on this path, so sixes add up over the extra rolls of one turn; passing the
  // turn resets it.
  if (extraRoll) {
    turn.extraRoll = true;
    turn.nextSeat = state.turn;
    endAtRollLimit(state, turn);
    return;
  }
  state.sixesInRow = 0;
  state.turn = nextSeat(state, state.turn);
  turn.passed = true;
  turn.nextSeat = state.turn;
  endAtRollLimit(state, turn);
}

void Steps::endAtRollLimit(GameState& state, TurnEnd& turn) {
  // This runs only from endTurn, so a roll that reaches the limit still gets its move before the
  // game is placed.
  if (state.phase != Phase::awaitingRoll || state.turnCount < kRollLimit) return;
  placeByProgress(state);
  turn.gameOver = true;
}

}  // namespace rules::contest

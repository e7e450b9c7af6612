/*
 * Puts a check in front of each game step and leaves the step itself to Steps. The calls that
 * return a new state go through stepped, which works on a copy, while the in-place calls change
 * the caller's state directly. Both forms of roll and move share one check, so they refuse the
 * same input. The phase decides what is accepted: a roll and a move each need their own, while
 * skip and leave are open until the game is over.
 */
#include "rules/contest/Rules.h"

#include <string>

#include "rules/contest/Steps.h"

namespace rules::contest {
namespace {

Result<void> checkRoll(const GameState& state, int value) {
  if (state.phase != Phase::awaitingRoll)
    return Error{state.phase == Phase::over ? "the game is over"
                                            : "a roll is waiting for its move"};
  if (value < 1 || value > 6)
    return Error{"a die shows 1 to 6, not " + std::to_string(value), ludo::ErrorKind::bad_input};
  return {};
}

Result<void> checkMove(const GameState& state, int pawn) {
  if (state.phase != Phase::awaitingMove)
    return Error{state.phase == Phase::over ? "the game is over" : "no roll is waiting for a move"};
  if (pawn < 0 || pawn >= kPawnsPerSeat)
    return Error{"a seat has pawns 0 to 3, not " + std::to_string(pawn),
                 ludo::ErrorKind::bad_input};
  // Relies on the mask stored in the state instead of testing movement again: mask 0b0101 admits
  // pawns 0 and 2. The range check above keeps the shift within the four pawns.
  if ((state.movable >> pawn & 1u) == 0)
    return Error{"pawn " + std::to_string(pawn) + " may not move " + std::to_string(state.die)};
  return {};
}

template <class Events, class Check, class Step>
Result<Outcome<Events>> stepped(const GameState& state, Check check, Step step) {
  // The check comes before the copy, so a refused step costs no copy of the state.
  if (auto checked = check(); !checked) return checked.failure();
  Outcome<Events> outcome{state, {}};
  step(outcome.state, outcome.events);
  return outcome;
}

}  // namespace

Result<Outcome<RollEvents>> Rules::roll(const GameState& state, int value) {
  return stepped<RollEvents>(
      state, [&] { return checkRoll(state, value); },
      [&](GameState& next, RollEvents& events) { Steps::roll(next, value, events); });
}

Result<Outcome<MoveEvents>> Rules::move(const GameState& state, int pawn) {
  return stepped<MoveEvents>(
      state, [&] { return checkMove(state, pawn); },
      [&](GameState& next, MoveEvents& events) { Steps::move(next, pawn, events); });
}

Result<Outcome<SeatEvents>> Rules::skip(const GameState& state) {
  return stepped<SeatEvents>(
      state,
      [&]() -> Result<void> {
        // Either waiting phase will do, so a turn can be skipped before its roll or with a roll
        // still unplayed.
        if (state.phase == Phase::over) return Error{"the game is over"};
        return {};
      },
      [](GameState& next, SeatEvents& events) { Steps::skip(next, events); });
}

Result<Outcome<SeatEvents>> Rules::leave(const GameState& state, int seat) {
  return stepped<SeatEvents>(
      state,
      [&]() -> Result<void> {
        if (state.phase == Phase::over) return Error{"the game is over"};
        // The range has to be settled before seat() indexes the array below.
        if (seat < 0 || seat >= state.seatCount)
          return Error{"seat " + std::to_string(seat) + " is not at the table",
                       ludo::ErrorKind::bad_input};
        if (!state.seat(seat).playing())
          return Error{"seat " + std::to_string(seat) + " is no longer playing"};
        return {};
      },
      [&](GameState& next, SeatEvents& events) { Steps::leave(next, seat, events); });
}

Result<RollEvents> Rules::rollInPlace(GameState& state, int value) {
  // There is no copy to fall back on here, so the check has to pass before Steps writes to the
  // state.
  if (auto checked = checkRoll(state, value); !checked) return checked.failure();
  RollEvents events;
  Steps::roll(state, value, events);
  return events;
}

Result<MoveEvents> Rules::moveInPlace(GameState& state, int pawn) {
  if (auto checked = checkMove(state, pawn); !checked) return checked.failure();
  MoveEvents events;
  Steps::move(state, pawn, events);
  return events;
}

}  // namespace rules::contest

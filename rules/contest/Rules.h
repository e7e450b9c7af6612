#pragma once
// The steps of a contest game as pure functions of a state: roll for the seat holding the
// turn, move one of its pawns, skip its turn, or take a seat out. Each returns the new state
// and what happened, or a reason and no change.

#include "rules/contest/Events.h"

namespace rules::contest {

class Rules {
 public:
  // Plays a roll of value for the seat holding the turn: counts sixes in a row (the third
  // ends the turn with no move), lists the movable pawns, and hands the turn on when none can
  // move. When then no seat still playing could move with any roll (home locks and pairs can
  // freeze a table), the game is over and those seats are placed by pawns home, then squares
  // walked, then seat order; so is a game whose step ends at kRollLimit rolls. Errors when no
  // roll is awaited or the value is outside 1-6.
  static Result<Outcome<RollEvents>> roll(const GameState& state, int value);

  // Moves pawn (0-3) of the seat holding the turn by the roll waiting to be played, a pair
  // both its members, and lands it: captures, joins, splits, arrivals home, the seat's end,
  // then another roll or the next seat. Errors when no move is awaited or that pawn may not move.
  static Result<Outcome<MoveEvents>> move(const GameState& state, int pawn);

  // The seat holding the turn loses it (its clock ran out). Errors when the game is over.
  static Result<Outcome<SeatEvents>> skip(const GameState& state);

  // A seat still playing leaves: its pawns go back to the yard, it is skipped from now on,
  // and when one seat is left the game ends. Errors on a seat not at the table or no longer
  // playing, or a game that is over.
  static Result<Outcome<SeatEvents>> leave(const GameState& state, int seat);

  // The same steps changing the state in place, which stays as it was on an error.
  static Result<RollEvents> rollInPlace(GameState& state, int value);
  static Result<MoveEvents> moveInPlace(GameState& state, int pawn);
};

}  // namespace rules::contest

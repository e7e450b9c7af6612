#pragma once
// What a roll, a move, a skipped turn and a departure do to a state that accepts them, with no
// checks; for the rules' own files only. Rules checks outside input before it calls these, and
// a simulation's bots only make open moves.

#include "rules/contest/Events.h"

namespace rules::contest {

class Steps {
 public:
  // A roll of value (1-6) while a roll is awaited.
  static void roll(GameState& state, int value, RollEvents& events);
  // A move of one of the seat's movable pawns (a pair moves both members).
  static void move(GameState& state, int pawn, MoveEvents& events);
  // The seat holding the turn loses it, as when its clock runs out.
  static void skip(GameState& state, SeatEvents& events);
  // A playing seat leaves the table: its pawns go home to the yard and it is skipped from now on.
  static void leave(GameState& state, int seat, SeatEvents& events);

  // The next playing seat after current, going round the table; current when no other plays.
  static int nextSeat(const GameState& state, int current);

 private:
  static void land(GameState& state, PawnRef mover, MoveEvents& events);
  static void capture(GameState& state, PawnRef mover, PawnRef victim, MoveEvents& events);
  static void arriveHome(GameState& state, PawnRef pawn, MoveEvents& events);
  // Gives the seat its place; when at most one seat still plays, that one takes the last
  // place and the game is over.
  static void finishSeat(GameState& state, int seat);
  static void endTest(GameState& state);
  // No seat still playing can move with any roll: every pawn is home, locked out of its home
  // stretch or behind a pair that will never move. A seat with a pawn in the yard is never stuck.
  static bool isDead(const GameState& state);
  // Ends a dead table: the seats still playing take the places left by their progress.
  static void placeByProgress(GameState& state);
  // Ends the move or roll: the same seat rolls again, or the turn goes to the next seat.
  static void endTurn(GameState& state, bool extraRoll, TurnEnd& turn);
  // Ends a game that has reached the roll limit, placing by progress.
  static void endAtRollLimit(GameState& state, TurnEnd& turn);
};

}  // namespace rules::contest

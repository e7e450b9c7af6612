#pragma once
// Small helpers that lay out positions for the rules tests and fail the test on bad set-up.

#include <gtest/gtest.h>

#include <initializer_list>

#include "rules/socket/Rules.h"

namespace rules::socket::test {

inline GameState newGame(Variant variant, int seats, int firstSeat = 0) {
  auto created = GameState::create(variant, seats, firstSeat);
  if (!created) ADD_FAILURE() << created.error();
  return created ? created.value() : GameState{};
}

inline void place(GameState& state, int seat, int pawn, std::uint32_t index,
                  std::uint32_t extraLaps = 0, bool homeOpen = false) {
  const auto placed = state.placePawn(seat, pawn, index, extraLaps, homeOpen);
  if (!placed) ADD_FAILURE() << "placing " << seat << "/" << pawn << ": " << placed.error();
}

// Route index of a square on a seat's full route, or -1 when the route does not pass it.
inline int routeIndexOf(const GameState& state, int seat, SquareId square) {
  const auto& route = state.seatPosition(seat).route;
  for (std::size_t i = 0; i < route.size(); ++i)
    if (route[i] == square) return static_cast<int>(i);
  return -1;
}

inline Outcome<RollEvents> rolled(const GameState& state, int value) {
  auto outcome = Rules::roll(state, value);
  if (!outcome) {
    ADD_FAILURE() << "roll " << value << ": " << outcome.error();
    return {state, {}};
  }
  return outcome.value();
}

inline Outcome<MoveEvents> moved(const GameState& state, const Move& move) {
  auto outcome = Rules::apply(state, move);
  if (!outcome) {
    ADD_FAILURE() << "move " << int{move.seat} << "/" << int{move.pawn} << ": " << outcome.error();
    return {state, {}};
  }
  return outcome.value();
}

// Rolls value for the seat holding the turn and walks one of its board pawns.
inline Outcome<MoveEvents> rollAndWalk(const GameState& state, int value, int pawn) {
  const auto roll = rolled(state, value);
  return moved(roll.state, Move{state.turn, pawn, MoveKind::walk});
}

inline Move walk(int seat, int pawn) { return Move{seat, pawn, MoveKind::walk}; }
inline Move leave(int seat, int pawn) { return Move{seat, pawn, MoveKind::leaveYard}; }

}  // namespace rules::socket::test

#pragma once
// Small helpers that lay out contest positions for the rules tests and fail the test on a bad
// set-up.

#include <gtest/gtest.h>

#include <vector>

#include "rules/contest/Rules.h"

namespace rules::contest::test {

// A pawn to put somewhere: seat, pawn and route index (kYard for the yard).
struct Placed {
  int seat = 0;
  int pawn = 0;
  int index = kYard;
};

struct Pair {
  PawnRef leading;
  PawnRef other;
};

// A table with seat 0 to play, the pawns placed in order (so arrivals follow the list) and
// then the pairs joined.
inline GameState table(Variant variant, int seats, const std::vector<Placed>& pawns = {},
                       const std::vector<Pair>& pairs = {}) {
  auto created = GameState::create(variant, seats, 0);
  if (!created) {
    ADD_FAILURE() << created.error();
    return {};
  }
  GameState state = created.value();
  for (const Placed& placed : pawns) {
    const auto done = state.placePawn({placed.seat, placed.pawn}, placed.index);
    if (!done) ADD_FAILURE() << "placing " << placed.seat << "/" << placed.pawn << ": " << done.error();
  }
  for (const Pair& pair : pairs) {
    const auto joined = state.joinPair(pair.leading, pair.other);
    if (!joined) ADD_FAILURE() << joined.error();
  }
  return state;
}

inline Outcome<RollEvents> rolled(const GameState& state, int value) {
  auto outcome = Rules::roll(state, value);
  if (!outcome) {
    ADD_FAILURE() << "roll " << value << ": " << outcome.error();
    return {state, {}};
  }
  return outcome.value();
}

inline Outcome<MoveEvents> moved(const GameState& state, int pawn) {
  auto outcome = Rules::move(state, pawn);
  if (!outcome) {
    ADD_FAILURE() << "move " << pawn << ": " << outcome.error();
    return {state, {}};
  }
  return outcome.value();
}

// Rolls value for the seat holding the turn and moves pawn with it.
inline Outcome<MoveEvents> played(const GameState& state, int value, int pawn) {
  return moved(rolled(state, value).state, pawn);
}

}  // namespace rules::contest::test

#pragma once
// Small helpers that lay out contest positions for the rules tests and fail the test on a bad
// set-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/contest/Rules.h"

namespace rules::contest::test {

inline constexpr Variant classic = Variant::classic;
inline constexpr Variant master = Variant::master;
inline constexpr Variant quick = Variant::quick;

// The name of a table case, for test names and failure messages.
inline constexpr auto caseName = [](const auto& test) { return std::string(test.param.name); };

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

// A position to start from, seat 0 to play: the pawns placed in order (so arrivals follow the
// list), then the pairs joined.
struct Position {
  Variant variant = Variant::classic;
  int seats = 4;
  std::vector<Placed> pawns;
  std::vector<Pair> pairs;
};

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
    if (!done)
      ADD_FAILURE() << "placing " << placed.seat << "/" << placed.pawn << ": " << done.error();
  }
  for (const Pair& pair : pairs) {
    const auto joined = state.joinPair(pair.leading, pair.other);
    if (!joined) ADD_FAILURE() << joined.error();
  }
  return state;
}

inline GameState table(const Position& at) {
  return table(at.variant, at.seats, at.pawns, at.pairs);
}

// A named case that plays roll with pawn of seat 0 from a position.
struct Play {
  const char* name;
  Position at;
  int roll;
  int pawn;
};

inline constexpr auto playName = [](const auto& test) { return std::string(test.param.play.name); };

// The outcome of a step that must succeed; the state before it, and a failed test, otherwise.
template <class Events>
Outcome<Events> succeeded(Result<Outcome<Events>> outcome, const GameState& before,
                          const std::string& step) {
  if (outcome) return std::move(outcome).value();
  ADD_FAILURE() << step << ": " << outcome.error();
  return {before, {}};
}

inline Outcome<RollEvents> rolled(const GameState& state, int value) {
  return succeeded(Rules::roll(state, value), state, "roll " + std::to_string(value));
}

inline Outcome<MoveEvents> moved(const GameState& state, int pawn) {
  return succeeded(Rules::move(state, pawn), state, "move " + std::to_string(pawn));
}

// Rolls value for the seat holding the turn and moves pawn with it.
inline Outcome<MoveEvents> played(const GameState& state, int value, int pawn) {
  return moved(rolled(state, value).state, pawn);
}

}  // namespace rules::contest::test

// Sixes in a row, passing a roll nothing can use, the next seat, skipped turns, seats leaving
// and the end of the game; refused steps change nothing.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace rules::contest::test {
namespace {

TEST(Sixes, TheThirdSixInARowEndsTheTurnWithoutAMove) {
  GameState state = table(Variant::classic, 4, {{0, 0, 10}});
  state = played(state, 6, 0).state;
  state = played(state, 6, 0).state;
  ASSERT_EQ(state.turn, 0);
  const auto third = rolled(state, 6);
  EXPECT_TRUE(third.events.thirdSix);
  EXPECT_TRUE(third.events.turn.passed);
  EXPECT_EQ(third.state.turn, 1);
  EXPECT_EQ(third.state.pawn({0, 0}).position, 22);
  EXPECT_EQ(third.state.sixesInRow, 0);
}

TEST(Sixes, SixSixFiveMovesForEachRollAndPassesAfterTheFive) {
  GameState state = table(Variant::classic, 4, {{0, 0, 10}});
  for (const int roll : {6, 6, 5}) {
    ASSERT_EQ(state.turn, 0) << roll;
    const auto out = played(state, roll, 0);
    EXPECT_EQ(out.events.turn.extraRoll, roll == 6);
    state = out.state;
  }
  EXPECT_EQ(state.pawn({0, 0}).position, 27);
  EXPECT_EQ(state.turn, 1);
}

TEST(Sixes, ACaptureGivesARollAndARollOtherThanSixRestartsTheCount) {
  // Seat 1's pawn stands on ring square 18, its route index 5.
  GameState state = table(Variant::classic, 4, {{0, 0, 10}, {1, 0, 5}});
  state = played(state, 6, 0).state;
  EXPECT_EQ(state.sixesInRow, 1);
  const auto capture = played(state, 2, 0);
  EXPECT_EQ(capture.events.capturedCount, 1);
  EXPECT_EQ(capture.state.turn, 0);
  EXPECT_EQ(capture.state.sixesInRow, 0);
}

TEST(Passing, ARollNothingCanUsePassesTheTurn) {
  const auto roll = rolled(table(Variant::classic, 4), 5);
  EXPECT_TRUE(roll.events.noMove);
  EXPECT_EQ(roll.state.turn, 1);
  EXPECT_EQ(roll.state.phase, Phase::awaitingRoll);
  // A six that nothing can use passes too.
  const auto blocked =
      rolled(table(Variant::classic, 4, {{0, 0, 53}, {0, 1, 56}, {0, 2, 56}, {0, 3, 56}}), 6);
  EXPECT_TRUE(blocked.events.noMove);
  EXPECT_EQ(blocked.state.turn, 1);
}

TEST(NextSeat, SkipsSeatsThatFinishedOrLeft) {
  GameState state = table(Variant::classic, 4);
  state.seat(1).finished = true;
  state.seat(2).left = true;
  const auto skipped = Rules::skip(state);
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->state.turn, 3);
  EXPECT_EQ(skipped->events.turn.nextSeat, 3);
}

TEST(Leaving, TheSeatsPawnsGoBackAndItsTurnPasses) {
  GameState state =
      table(Variant::master, 4, {{0, 0, 20}, {0, 1, 20}, {1, 0, 30}}, {{{0, 0}, {0, 1}}});
  const auto left = Rules::leave(state, 0);
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->events.pawnsToYard);
  EXPECT_EQ(left->state.turn, 1);
  for (const PawnState& pawn : left->state.seat(0).pawns) EXPECT_EQ(pawn, PawnState{});
  EXPECT_EQ(left->state.occupancy[left->state.squareOf(0, 20)], 0);
  EXPECT_FALSE(left->state.seat(0).playing());
  EXPECT_FALSE(Rules::leave(left->state, 0));
}

TEST(Leaving, TheLastSeatLeftTakesTheLastPlaceAndTheGameEnds) {
  GameState state = table(Variant::classic, 4);
  state.seat(2).finished = true;
  state.finishOrder[0] = 2;
  state.finishCount = 1;
  state = Rules::leave(state, 1)->state;
  const auto last = Rules::leave(state, 3);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->events.turn.gameOver);
  EXPECT_EQ(last->state.phase, Phase::over);
  EXPECT_EQ(last->state.finishing(), (std::vector<int>{2, 0}));
  EXPECT_FALSE(Rules::roll(last->state, 3));
  EXPECT_FALSE(Rules::skip(last->state));
}

TEST(Leaving, ABlockadeThatLeavesFreesItsPawnsForTheWaitingMove) {
  // Seat 0 rolled 4: pawn 0 is behind seat 1's pair on ring square 20, pawn 1 is free.
  GameState state =
      table(Variant::master, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}, {0, 1, 30}}, {{{1, 0}, {1, 1}}});
  state = rolled(state, 4).state;
  ASSERT_EQ(state.movable, 0b10);
  const auto left = Rules::leave(state, 1);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->state.phase, Phase::awaitingMove);
  EXPECT_EQ(left->state.turn, 0);
  EXPECT_EQ(left->state.movable, 0b11);
}

TEST(DeadTable, EndsWhenNoSeatCouldEverMoveAndPlacesByProgress) {
  // Two seats in Master. Seat 1 has never captured: its four pawns wait as two pairs on its
  // last ring square (ring square 24), locked out of its stretch. Seat 0 has three pawns home
  // and its last one on ring square 23, behind that blockade.
  GameState state = table(Variant::master, 2,
                          {{1, 0, 50},
                           {1, 1, 50},
                           {1, 2, 50},
                           {1, 3, 50},
                           {0, 0, 56},
                           {0, 1, 56},
                           {0, 2, 56},
                           {0, 3, 23}},
                          {{{1, 0}, {1, 1}}, {{1, 2}, {1, 3}}});
  const auto live = rolled(table(Variant::master, 2, {{0, 0, 23}}), 1);
  EXPECT_FALSE(live.events.turn.gameOver) << "a seat with pawns in the yard can still move";
  const auto dead = rolled(state, 4);
  EXPECT_TRUE(dead.events.noMove);
  EXPECT_TRUE(dead.events.turn.gameOver);
  EXPECT_EQ(dead.state.phase, Phase::over);
  EXPECT_EQ(dead.state.finishing(), (std::vector<int>{0, 1}));
}

TEST(RollLimit, EndsTheGameAfterTheStepThatReachesItAndPlacesByProgress) {
  GameState state = table(Variant::classic, 4, {{1, 0, 30}, {3, 0, 10}, {2, 0, 56}, {0, 0, 20}});
  state.turnCount = kRollLimit - 2;
  // A six keeps the turn, so the limit is not reached before the move that follows it.
  state = played(state, 6, 0).state;
  ASSERT_EQ(state.phase, Phase::awaitingRoll);
  const auto last = rolled(state, 5);
  ASSERT_TRUE(last.state.phase == Phase::awaitingMove);
  const auto out = moved(last.state, 0);
  EXPECT_TRUE(out.events.turn.gameOver);
  EXPECT_EQ(out.state.phase, Phase::over);
  EXPECT_EQ(out.state.finishing(), (std::vector<int>{2, 0, 1, 3}));
}

struct RefusedCase {
  const char* name;
  int roll;    // 0: no roll first
  int moveOf;  // -1: roll the value instead of moving
  int value;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase kRefused[] = {
    {"ADieOfSeven", 0, -1, 7},        {"ADieOfZero", 0, -1, 0},
    {"AMoveBeforeARoll", 0, 0, 0},    {"ARollBeforeTheMove", 3, -1, 3},
    {"APawnThatMayNotMove", 3, 1, 0}, {"APawnOffTheSeat", 3, 4, 0},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, LeavesTheStateAsItWas) {
  const RefusedCase& c = GetParam();
  GameState state = table(Variant::classic, 4, {{0, 0, 10}});
  if (c.roll != 0) state = rolled(state, c.roll).state;
  const GameState before = state;
  if (c.moveOf < 0) {
    EXPECT_FALSE(Rules::roll(state, c.value));
    EXPECT_FALSE(Rules::rollInPlace(state, c.value));
  } else {
    EXPECT_FALSE(Rules::move(state, c.moveOf));
    EXPECT_FALSE(Rules::moveInPlace(state, c.moveOf));
  }
  EXPECT_EQ(state, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(kRefused), caseName);

TEST(Create, RefusesTablesThatAreNotTwoOrFourSeats) {
  EXPECT_FALSE(GameState::create(Variant::classic, 3, 0));
  EXPECT_FALSE(GameState::create(Variant::classic, 4, 4));
  const auto two = GameState::create(Variant::quick, 2, 1);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->seat(1).colour, 2);  // two seats sit opposite each other
  EXPECT_EQ(two->turn, 1);
  EXPECT_EQ(variantFromInt(1), Variant::master);
  EXPECT_FALSE(variantFromInt(3));
}

}  // namespace
}  // namespace rules::contest::test

// The movement rule over small positions: leaving the yard, pairs, blockades, exact arrival
// and the home lock. Seat 0 plays colour 0, whose route index i is ring square i; in a
// four-seat game seat 1's route index i is ring square i + 13. Protected ring squares are 0, 8,
// 13, 21, 26, 34, 39 and 47.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "rules/contest/Movement.h"

namespace rules::contest::test {
namespace {

struct MoveCase {
  Play play;
  bool canEnterHome;
  bool allowed;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.play.name; }

// Seat 3's pawns 0 and 1 paired on ring square 0 (its route index 13), seat 0's start square.
const std::vector<Placed> kPairOnStart{{3, 0, 13}, {3, 1, 13}};
const std::vector<Pair> kSeat3Pair{{{3, 0}, {3, 1}}};
// Seat 1's pair on ring square 20 (its route index 7).
const std::vector<Placed> kPairOn20{{1, 0, 7}, {1, 1, 7}, {0, 0, 17}};
const std::vector<Pair> kSeat1Pair{{{1, 0}, {1, 1}}};
// Seat 0's own pawns 0 and 1 as a pair.
const std::vector<Pair> kSeat0Pair{{{0, 0}, {0, 1}}};

// Pawns 0 and 1 of seats 1 and 0 as pairs.
const std::vector<Pair> kPairsOf1And0{{{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}};
// Seat 0's pawns as two pairs.
const std::vector<Pair> kTwoPairsOf0{{{0, 0}, {0, 1}}, {{0, 2}, {0, 3}}};

const MoveCase kCases[] = {
    {{"SixLeavesTheYardOntoAPairOnTheStartSquare", {master, 4, kPairOnStart, kSeat3Pair}, 6, 0},
     false, true},
    {{"FiveLeavesNoPawnInTheYard", {master, 4, kPairOnStart, kSeat3Pair}, 5, 0}, false, false},
    {{"ThreeBeforeHomeWithFourOvershoots", {classic, 4, {{0, 0, 53}}, {}}, 4, 0}, false, false},
    {{"ThreeBeforeHomeWithThreeArrives", {classic, 4, {{0, 0, 53}}, {}}, 3, 0}, false, true},
    {{"APawnHomeNeverMoves", {classic, 4, {{0, 0, 56}}, {}}, 1, 0}, false, false},
    {{"ClassicHasNoHomeLock", {classic, 4, {{0, 0, 48}}, {}}, 3, 0}, false, true},
    {{"MasterLocksTheStretchBeforeACapture", {master, 4, {{0, 0, 48}}, {}}, 3, 0}, false, false},
    {{"QuickLocksTheStretchBeforeACapture", {quick, 4, {{0, 0, 48}}, {}}, 3, 0}, false, false},
    {{"QuickLockStillLetsAPawnReachTheLastRingSquare", {quick, 4, {{0, 0, 48}}, {}}, 2, 0},
     false, true},
    {{"QuickOpensTheStretchAfterACapture", {quick, 4, {{0, 0, 48}}, {}}, 3, 0}, true, true},
    {{"MasterOpensTheStretchAfterACapture", {master, 4, {{0, 0, 48}}, {}}, 3, 0}, true, true},
    {{"PairOnAnOddRollStays", {master, 4, {{0, 0, 16}, {0, 1, 16}}, kSeat0Pair}, 3, 0},
     false, false},
    {{"PairOnAFourWalksTwo", {master, 4, {{0, 0, 16}, {0, 1, 16}}, kSeat0Pair}, 4, 1}, false, true},
    {{"SingleMayNotPassAPair", {master, 4, kPairOn20, kSeat1Pair}, 4, 0}, false, false},
    {{"SingleMayNotLandOnAPair", {master, 4, kPairOn20, kSeat1Pair}, 3, 0}, false, false},
    {{"SingleMayStopBeforeAPair", {master, 4, kPairOn20, kSeat1Pair}, 2, 0}, false, true},
    {{"SingleMayNotPassItsOwnPair",
      {master, 4, {{0, 0, 20}, {0, 1, 20}, {0, 2, 17}}, kSeat0Pair}, 4, 2},
     false, false},
    {{"PairLandsOnAnotherSeatsPair",
      {master, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}, {0, 1, 17}}, kPairsOf1And0}, 6, 0},
     false, true},
    {{"PairMayNotLandOnItsOwnPair",
      {master, 4, {{0, 0, 17}, {0, 1, 17}, {0, 2, 20}, {0, 3, 20}}, kTwoPairsOf0}, 6, 0},
     false, false},
    {{"PairMayNotPassAnotherSeatsPair",
      {master, 4, {{1, 0, 5}, {1, 1, 5}, {0, 0, 17}, {0, 1, 17}}, kPairsOf1And0}, 6, 0},
     false, false},
    {{"TwoPawnsThatAreNoPairBlockNothing",
      {classic, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}}, {}}, 4, 0},
     false, true},
};

class MovementRule : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementRule, AllowsExactlyTheMovesTheRuleOpens) {
  const MoveCase& c = GetParam();
  GameState state = table(c.play.at);
  state.seat(0).canEnterHome = c.canEnterHome;
  EXPECT_EQ(Movement::canMove(state, {0, c.play.pawn}, c.play.roll), c.allowed);
  // Both members of a pair always agree.
  const PawnState& pawn = state.pawn({0, c.play.pawn});
  if (pawn.inPair()) {
    EXPECT_EQ(Movement::canMove(state, {0, pawn.partner}, c.play.roll), c.allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementRule, ::testing::ValuesIn(kCases), playName);

TEST(PawnChoice, ASixWithEveryPawnInTheYardOffersAllFour) {
  const auto roll = rolled(table(master, 4, kPairOnStart, kSeat3Pair), 6);
  EXPECT_EQ(roll.state.phase, Phase::awaitingMove);
  EXPECT_EQ(roll.events.movable, 0b1111);
  EXPECT_FALSE(roll.events.forcedPawn);
}

struct ChoiceCase {
  const char* name;
  Position at;
  int roll;
  std::optional<int> forced;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

const ChoiceCase kChoices[] = {
    {"OneMovablePawnMovesWithoutATap", {master, 4, {{0, 2, 10}}, {}}, 3, 2},
    {"OnePairMovesItsNonLeadingMember", {master, 4, {{0, 1, 10}, {0, 3, 10}}, {{{0, 1}, {0, 3}}}},
     4, 3},
    {"OnePairLedByTheLastPawnMovesTheOther",
     {master, 4, {{0, 1, 10}, {0, 3, 10}}, {{{0, 3}, {0, 1}}}}, 4, 1},
    {"TwoSinglesAreAChoice", {master, 4, {{0, 1, 10}, {0, 3, 30}}, {}}, 3, std::nullopt},
    {"APairAndASingleAreAChoice",
     {master, 4, {{0, 1, 10}, {0, 3, 10}, {0, 0, 30}}, {{{0, 1}, {0, 3}}}}, 4, std::nullopt},
};

class ForcedPawn : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ForcedPawn, MovesWithoutAChoiceOnlyWhenThereIsNone) {
  const ChoiceCase& c = GetParam();
  const auto roll = rolled(table(c.at), c.roll);
  ASSERT_EQ(roll.state.phase, Phase::awaitingMove);
  EXPECT_EQ(roll.events.forcedPawn, c.forced);
  EXPECT_EQ(Movement::forcedPawn(roll.state), c.forced);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedPawn, ::testing::ValuesIn(kChoices), caseName);

}  // namespace
}  // namespace rules::contest::test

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
  const char* name;
  Variant variant;
  std::vector<Placed> pawns;
  std::vector<Pair> pairs;
  bool canEnterHome;
  int pawn;  // of seat 0
  int roll;
  bool allowed;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

const Variant classic = Variant::classic;
const Variant master = Variant::master;
const Variant quick = Variant::quick;

// Seat 3's pawns 0 and 1 paired on ring square 0 (its route index 13), seat 0's start square.
const std::vector<Placed> kPairOnStart{{3, 0, 13}, {3, 1, 13}};
const std::vector<Pair> kSeat3Pair{{{3, 0}, {3, 1}}};
// Seat 1's pair on ring square 20 (its route index 7).
const std::vector<Placed> kPairOn20{{1, 0, 7}, {1, 1, 7}, {0, 0, 17}};
const std::vector<Pair> kSeat1Pair{{{1, 0}, {1, 1}}};
// Seat 0's own pawns 0 and 1 as a pair.
const std::vector<Pair> kSeat0Pair{{{0, 0}, {0, 1}}};

const MoveCase kCases[] = {
    {"SixLeavesTheYardOntoAPairOnTheStartSquare", master, kPairOnStart, kSeat3Pair, false, 0, 6, true},
    {"FiveLeavesNoPawnInTheYard", master, kPairOnStart, kSeat3Pair, false, 0, 5, false},
    {"ThreeBeforeHomeWithFourOvershoots", classic, {{0, 0, 53}}, {}, false, 0, 4, false},
    {"ThreeBeforeHomeWithThreeArrives", classic, {{0, 0, 53}}, {}, false, 0, 3, true},
    {"APawnHomeNeverMoves", classic, {{0, 0, 56}}, {}, false, 0, 1, false},
    {"ClassicHasNoHomeLock", classic, {{0, 0, 48}}, {}, false, 0, 3, true},
    {"MasterLocksTheStretchBeforeACapture", master, {{0, 0, 48}}, {}, false, 0, 3, false},
    {"QuickLocksTheStretchBeforeACapture", quick, {{0, 0, 48}}, {}, false, 0, 3, false},
    {"QuickLockStillLetsAPawnReachTheLastRingSquare", quick, {{0, 0, 48}}, {}, false, 0, 2, true},
    {"QuickOpensTheStretchAfterACapture", quick, {{0, 0, 48}}, {}, true, 0, 3, true},
    {"MasterOpensTheStretchAfterACapture", master, {{0, 0, 48}}, {}, true, 0, 3, true},
    {"PairOnAnOddRollStays", master, {{0, 0, 16}, {0, 1, 16}}, kSeat0Pair, false, 0, 3, false},
    {"PairOnAFourWalksTwo", master, {{0, 0, 16}, {0, 1, 16}}, kSeat0Pair, false, 1, 4, true},
    {"SingleMayNotPassAPair", master, kPairOn20, kSeat1Pair, false, 0, 4, false},
    {"SingleMayNotLandOnAPair", master, kPairOn20, kSeat1Pair, false, 0, 3, false},
    {"SingleMayStopBeforeAPair", master, kPairOn20, kSeat1Pair, false, 0, 2, true},
    {"SingleMayNotPassItsOwnPair", master, {{0, 0, 20}, {0, 1, 20}, {0, 2, 17}}, kSeat0Pair, false, 2, 4, false},
    {"PairLandsOnAnotherSeatsPair", master, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}, {0, 1, 17}},
     {{{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}}, false, 0, 6, true},
    {"PairMayNotLandOnItsOwnPair", master, {{0, 0, 17}, {0, 1, 17}, {0, 2, 20}, {0, 3, 20}},
     {{{0, 0}, {0, 1}}, {{0, 2}, {0, 3}}}, false, 0, 6, false},
    {"PairMayNotPassAnotherSeatsPair", master, {{1, 0, 5}, {1, 1, 5}, {0, 0, 17}, {0, 1, 17}},
     {{{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}}, false, 0, 6, false},
    {"TwoPawnsThatAreNoPairBlockNothing", classic, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}}, {}, false, 0, 4, true},
};

class MovementRule : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementRule, AllowsExactlyTheMovesTheRuleOpens) {
  const MoveCase& c = GetParam();
  GameState state = table(c.variant, 4, c.pawns, c.pairs);
  state.seat(0).canEnterHome = c.canEnterHome;
  EXPECT_EQ(Movement::canMove(state, {0, c.pawn}, c.roll), c.allowed);
  // Both members of a pair always agree.
  const PawnState& pawn = state.pawn({0, c.pawn});
  if (pawn.inPair()) {
    EXPECT_EQ(Movement::canMove(state, {0, pawn.partner}, c.roll), c.allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementRule, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PawnChoice, ASixWithEveryPawnInTheYardOffersAllFour) {
  const auto roll = rolled(table(master, 4, kPairOnStart, kSeat3Pair), 6);
  EXPECT_EQ(roll.state.phase, Phase::awaitingMove);
  EXPECT_EQ(roll.events.movable, 0b1111);
  EXPECT_FALSE(roll.events.forcedPawn);
}

struct ChoiceCase {
  const char* name;
  std::vector<Placed> pawns;
  std::vector<Pair> pairs;
  int roll;
  std::optional<int> forced;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

const ChoiceCase kChoices[] = {
    {"OneMovablePawnMovesWithoutATap", {{0, 2, 10}}, {}, 3, 2},
    {"OnePairMovesItsNonLeadingMember", {{0, 1, 10}, {0, 3, 10}}, {{{0, 1}, {0, 3}}}, 4, 3},
    {"OnePairLedByTheLastPawnMovesTheOther", {{0, 1, 10}, {0, 3, 10}}, {{{0, 3}, {0, 1}}}, 4, 1},
    {"TwoSinglesAreAChoice", {{0, 1, 10}, {0, 3, 30}}, {}, 3, std::nullopt},
    {"APairAndASingleAreAChoice", {{0, 1, 10}, {0, 3, 10}, {0, 0, 30}}, {{{0, 1}, {0, 3}}}, 4, std::nullopt},
};

class ForcedPawn : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ForcedPawn, MovesWithoutAChoiceOnlyWhenThereIsNone) {
  const ChoiceCase& c = GetParam();
  const auto roll = rolled(table(master, 4, c.pawns, c.pairs), c.roll);
  ASSERT_EQ(roll.state.phase, Phase::awaitingMove);
  EXPECT_EQ(roll.events.forcedPawn, c.forced);
  EXPECT_EQ(Movement::forcedPawn(roll.state), c.forced);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedPawn, ::testing::ValuesIn(kChoices),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace rules::contest::test

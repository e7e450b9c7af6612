// Who plays next, the first turn, and the block of three sixes.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TableSetup.h"
#include "rules/socket/ComputerPlayer.h"
#include "rules/socket/Turns.h"

namespace rules::socket::test {
namespace {

TEST(NextSeat, ASixKeepsTheTurnAnythingElsePassesItOn) {
  struct Case {
    int current, seats, die, next;
  };
  // Seats wrap round: seat 3 of 4 passes to 0 after a 5, and seat 4 of 5 to 0 after a 2. A six
  // overrides this even for the last seat, so seat 5 of 6 stays at 5.
  for (const Case c : {Case{0, 4, 1, 1}, Case{3, 4, 5, 0}, Case{2, 4, 6, 2}, Case{1, 2, 3, 0},
                       Case{4, 5, 2, 0}, Case{5, 6, 6, 5}})
    EXPECT_EQ(Turns::nextSeat(c.current, c.seats, c.die), c.next)
        << c.current << " of " << c.seats << " after " << c.die;
}

TEST(NextSeat, ASixThatCannotBeUsedKeepsTheTurnOtherBlockedRollsPassIt) {
  GameState state = newGame(Variant::classic, 4);
  // Pawns at 56, 56, 56 and 55 leave seat 0 with no move for either a 6 or a 2, so both rolls are
  // handed back and only the rule for the turn tells them apart.
  for (int p = 0; p < 3; ++p) place(state, 0, p, 56);
  place(state, 0, 3, 55);
  const auto six = rolled(state, 6);
  EXPECT_TRUE(six.events.handedBack);
  EXPECT_EQ(six.state.turn, 0);
  // Rolled from the original state again, not from six.state; a roll returns a new state, so the
  // two checks do not affect each other.
  const auto two = rolled(state, 2);
  EXPECT_TRUE(two.events.handedBack);
  EXPECT_EQ(two.state.turn, 1);
}

TEST(SeatPositions, TwoSeatsSitOppositeAndAlternate) {
  GameState state = newGame(Variant::classic, 2);
  EXPECT_EQ(state.seat(0).position, 0);
  EXPECT_EQ(state.seat(1).position, 2);
  // No move is applied between the rolls: a fresh seat cannot use a 3, so the roll alone passes
  // the turn.
  state = rolled(state, 3).state;
  EXPECT_EQ(state.turn, 1);
  state = rolled(state, 3).state;
  EXPECT_EQ(state.turn, 0);
}

TEST(SeatPositions, OtherCountsFillThePanelsInOrderAndTurnsCycleOverThem) {
  for (int seats = 3; seats <= 6; ++seats) {
    GameState state = newGame(Variant::classic, seats);
    std::vector<int> order;
    for (int s = 0; s < seats; ++s) EXPECT_EQ(state.seat(s).position, s);
    // One step more than there are seats, so that the wrap shows: three seats must give 0, 1, 2,
    // 0.
    for (int i = 0; i <= seats; ++i) {
      order.push_back(state.turn);
      state = rolled(state, 1).state;
    }
    std::vector<int> expected;
    for (int i = 0; i <= seats; ++i) expected.push_back(i % seats);
    EXPECT_EQ(order, expected) << seats << " seats";
  }
}

TEST(FirstTurn, IsDrawnUniformlyAmongTheSeats) {
  for (int seats : {2, 3, 6}) {
    std::map<int, int> counts;
    constexpr int kDraws = 6000;
    // Every seed starts a new generator, so this measures the first draw across seeds and not a
    // long run of one generator.
    for (int seed = 0; seed < kDraws; ++seed) {
      Random random(static_cast<std::uint64_t>(seed));
      ++counts[Turns::firstSeat(seats, random)];
    }
    // Only seats that were drawn have an entry, so a seat that never comes up makes the map too
    // small. The loop below could not notice it.
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(seats));
    for (const auto& [seat, count] : counts) {
      EXPECT_GE(seat, 0);
      EXPECT_LT(seat, seats);
      // The allowed spread is a fifth of the fair share: 3000 give or take 600 for two seats, 1000
      // give or take 200 for six.
      EXPECT_NEAR(count, kDraws / seats, kDraws / seats / 5) << seats << " seats, seat " << seat;
    }
  }
}

struct BlockCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must be unique in
  // the suite.
  const char* name;
  std::vector<int> rolls;
  std::vector<int> replaced;  // positions of the rolls that close a block of three sixes
};

class ThreeSixes : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ThreeSixes, OnlyABlockOfThreeSixesIsReplaced) {
  // One block takes the whole sequence, so it must start afresh by itself after each third roll.
  // record returns true just for a roll that closes a block of three sixes.
  DiceBlock block;
  std::vector<int> replaced;
  for (std::size_t i = 0; i < GetParam().rolls.size(); ++i)
    if (block.record(GetParam().rolls[i])) replaced.push_back(static_cast<int>(i));
  EXPECT_EQ(replaced, GetParam().replaced);
}

// Blocks are fixed groups of three rolls, not a sliding window. 1, 6, 6, 6, 1, 2 splits into 1 6 6
// and 6 1 2, so its three sixes in a row replace nothing, while 2, 3, 6, 6, 6, 6 closes a full
// block at position 5.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ThreeSixes,
    ::testing::Values(BlockCase{"SixSixSix", {6, 6, 6}, {2}}, BlockCase{"SixFiveSix", {6, 5, 6}, {}},
                      BlockCase{"NewBlockAfterThree", {2, 3, 6, 6, 6, 6}, {5}},
                      BlockCase{"StraddlingTwoBlocks", {1, 6, 6, 6, 1, 2}, {}},
                      BlockCase{"TwoBlocksRunning", {6, 6, 6, 6, 6, 6}, {2, 5}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ThreeSixesDraw, TheReplacementIsOneToFour) {
  int replacedCount = 0;
  for (std::uint64_t seed = 0; seed < 3000; ++seed) {
    DiceBlock block;
    block.record(6);
    block.record(6);
    Random random(seed);
    const DieDraw draw = Turns::drawDie(block, random);
    // The third roll closes the block whether or not it was replaced, so the count is back at zero
    // on both paths.
    EXPECT_EQ(block.rolls(), 0);
    // With two sixes already recorded, a drawn six is always replaced. An unreplaced die can
    // therefore be 5 at most.
    if (!draw.tripleSixReplaced) {
      EXPECT_GE(draw.value, 1);
      EXPECT_LE(draw.value, 5);
      continue;
    }
    ++replacedCount;
    EXPECT_GE(draw.value, 1);
    EXPECT_LE(draw.value, 4);
  }
  // A six comes about once in six draws, so 3000 seeds should give about 500 replacements.
  EXPECT_NEAR(replacedCount, 500, 100);
}

// The seed whose first die of a fresh generator is a six.
std::uint64_t seedRollingSix() {
  // The search has no upper bound and ends at the first seed that fits. The seed is useful to a
  // case only while a roll takes its first number from the generator in this same way, as
  // between(1, 6).
  for (std::uint64_t seed = 0;; ++seed) {
    Random random(seed);
    if (random.between(1, 6) == 6) return seed;
  }
}

TEST(ThreeSixesDraw, EachSeatCountsItsOwnBlockAcrossTurns) {
  GameState state = newGame(Variant::classic, 2);
  Random random(7);
  std::array<int, 2> rolls{};
  for (int i = 0; i < 40; ++i) {
    // Read before the roll, because a roll that leaves no move passes the turn on by itself.
    const int seat = state.turn;
    auto roll = Rules::rollInPlace(state, random);
    ASSERT_TRUE(roll.ok()) << roll.error();
    ++rolls[static_cast<std::size_t>(seat)];
    // Both seats are checked after each roll, so a roll recorded in the other seat's block fails
    // at once. The count runs 1, 2, 0 as each block closes.
    for (int s = 0; s < 2; ++s)
      EXPECT_EQ(state.seat(s).dice.rolls(), rolls[static_cast<std::size_t>(s)] % 3);
    // No move is chosen when the roll was handed back; the next pass then simply rolls for whoever
    // holds the turn.
    if (const auto move = ComputerPlayer::choose(state)) {
      ASSERT_TRUE(Rules::applyInPlace(state, *move).ok());
    }
  }
}

TEST(ThreeSixesDraw, ALocalRollClosingThreeSixesShowsOneToFour) {
  GameState state = newGame(Variant::classic, 4);
  state.seat(0).dice.record(6);
  state.seat(0).dice.record(6);
  Random random(seedRollingSix());
  const auto roll = Rules::roll(state, random);
  ASSERT_TRUE(roll.ok()) << roll.error();
  EXPECT_TRUE(roll->events.tripleSixReplaced);
  EXPECT_LE(roll->events.value, 4);
  EXPECT_EQ(roll->state.seat(0).dice.rolls(), 0);
}

struct ClosingCase {
  const char* name;
  std::vector<int> before;  // rolls already in the seat's block
  bool drawSix;             // whether the local die then draws a six
  // Set by the die as drawn in third place, whatever came before it: 6, 5, 6 sets this without a
  // replacement, while 6, 6, 6 sets both.
  bool closesOnSix;
  bool replaced;
};

class BlockClosing : public ::testing::TestWithParam<ClosingCase> {};

// The seed whose first die of a fresh generator is not a six.
std::uint64_t seedRollingBelowSix() {
  for (std::uint64_t seed = 0;; ++seed) {
    Random random(seed);
    if (random.between(1, 6) != 6) return seed;
  }
}

TEST_P(BlockClosing, ALocalRollReportsASixThatClosesItsBlock) {
  const ClosingCase& c = GetParam();
  GameState state = newGame(Variant::classic, 4);
  for (int value : c.before) state.seat(0).dice.record(value);
  Random random(c.drawSix ? seedRollingSix() : seedRollingBelowSix());
  const auto roll = Rules::roll(state, random);
  ASSERT_TRUE(roll.ok()) << roll.error();
  EXPECT_EQ(roll->events.blockClosedOnSix, c.closesOnSix);
  EXPECT_EQ(roll->events.tripleSixReplaced, c.replaced);
  // The new roll is counted too: an empty block goes to 1, and one with two rolls closes and
  // returns to 0.
  EXPECT_EQ(roll->state.seat(0).dice.rolls(), (static_cast<int>(c.before.size()) + 1) % 3);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockClosing,
    ::testing::Values(ClosingCase{"SixOpensABlock", {}, true, false, false},
                      ClosingCase{"SixInTheMiddle", {6}, true, false, false},
                      ClosingCase{"SixFiveSix", {6, 5}, true, true, false},
                      ClosingCase{"ThreeSixes", {6, 6}, true, true, true},
                      ClosingCase{"SixSixThenLower", {6, 6}, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ThreeSixesDraw, AGivenOnlineRollLeavesTheBlockAlone) {
  GameState state = newGame(Variant::classic, 4);
  state.seat(0).dice.record(6);
  state.seat(0).dice.record(6);
  // A value passed in is taken as it stands and is not recorded: the six stays a six and the block
  // still holds two rolls, where a roll from a generator would have closed it.
  const auto roll = rolled(state, 6);
  EXPECT_FALSE(roll.events.tripleSixReplaced);
  EXPECT_EQ(roll.events.value, 6);
  EXPECT_EQ(roll.state.seat(0).dice.rolls(), 2);
}

}  // namespace
}  // namespace rules::socket::test

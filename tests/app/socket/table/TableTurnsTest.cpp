#include <gtest/gtest.h>

#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "rules/socket/Turns.h"
#include "common/Random.h"
#include "tests/app/socket/table/TableFixture.h"

namespace table_testing {
namespace {

using offlineplay::WIFI;

struct TurnClockTest : TableTest {
  bool rolling(int s) { return dice(s).diceRoll->active_self(); }
};

TEST_F(TurnClockTest, AutomaticSeatRollsAfterFourSecondsAndHandsBackHalfASecondAfterItsRoll) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .seed = seed_for(2, 1, {3})});
  ASSERT_EQ(table().TurnId, 1);
  EXPECT_TRUE(seat(1).isAUTO);
  Tick(3.9);
  EXPECT_FALSE(rolling(1));
  EXPECT_FALSE(dice(1).isRolled);
  Tick(0.4);
  EXPECT_TRUE(rolling(1));
  Tick(0.5);
  ASSERT_TRUE(dice(1).isRolled);
  EXPECT_EQ(dice(1).value, 3);
  EXPECT_EQ(dice(1).diceValue->get_component<ui::Sprite>()->picture, "Dice3");
  EXPECT_EQ(table().TurnId, 1) << "the move check waits 0.5 s before handing back";
  Tick(0.6);
  EXPECT_EQ(table().TurnId, 0);
  EXPECT_TRUE(dice(0).isTurn);
}

TEST_F(TurnClockTest, HumanSeatIsRolledForWhenItsDialRunsOut) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .seed = seed_for(2, 0, {2})});
  ASSERT_EQ(table().TurnId, 0);
  EXPECT_FALSE(seat(0).isAUTO);
  Tick(19.5);
  EXPECT_FALSE(rolling(0));
  EXPECT_NEAR(seat(0).Timer->fill_amount(), (20 - 19.45) / 20, 0.01);
  Tick(0.8);
  EXPECT_TRUE(rolling(0) || dice(0).isRolled);
}

TEST_F(TurnClockTest, WarningSoundPlaysOnceInTheLowBand) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .seed = seed_for(2, 0, {2})});
  Tick(18);
  EXPECT_EQ(played("timer_warning"), 1);
  Tick(1.5);
  EXPECT_EQ(played("timer_warning"), 1);
}

TEST_F(TurnClockTest, TheFirstTurnIsDrawnFromTheSeed) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Open({.mode = WIFI::offline, .seats = 4, .seed = seed});
    ludo::Random random(seed);
    EXPECT_EQ(table().TurnId, rules::socket::Turns::firstSeat(4, random)) << "seed " << seed;
    EXPECT_TRUE(dice(table().TurnId).isTurn);
  }
}

TEST_F(TurnClockTest, TappedSixBringsTheFirstYardPawnOutAndTheSeatRollsAgain) {
  Open({.mode = WIFI::offline, .seats = 2, .seed = seed_for(2, 0, {6})});
  auto* die = dice(0).diceInit->get_component<ui::Button>();
  ASSERT_TRUE(die->click());
  EXPECT_EQ(played("token_arrow"), 1);
  dice(0).Dice_Roll();  // the clock asks again while the die rolls
  EXPECT_EQ(played("token_arrow"), 1);
  RollFinished(0);
  EXPECT_EQ(dice(0).value, 6);
  const int before = vibrations();
  Tick(0.55);
  ASSERT_EQ(seat(0).PawnsMoved.size(), 1u);
  EXPECT_EQ(seat(0).PawnsMoved.front(), &pawn(0, 0));
  EXPECT_EQ(seat(0).PawnsStatic.size(), 3u);
  EXPECT_EQ(played("token_start"), 1);
  EXPECT_GT(vibrations(), before);
  Tick(0.3);
  const auto& start = square_of(0, 0);
  EXPECT_EQ(pawn(0, 0).node().position(), start.node().position());
  EXPECT_EQ(start.Pawns.size(), 1u);
  EXPECT_EQ(table().TurnId, 0);
  EXPECT_TRUE(seat(0).isCheckInit()) << "a six gives the seat another roll";
}

// Seat 0's rolls as the table shows them, with both seats automatic.
struct DiceBlockCase {
  const char* name;
  std::vector<int> draws;     // every die drawn, in order, whoever rolls
  std::vector<int> seatZero;  // seat 0's values; 0 stands for "replaced by 1 to 4"
};

class DiceBlockTest : public TurnClockTest, public ::testing::WithParamInterface<DiceBlockCase> {};

TEST_P(DiceBlockTest, ThreeSixesInABlockOfThreeAreReplaced) {
  const auto& c = GetParam();
  Open({.mode = WIFI::offline, .seats = 2, .seed = seed_for(2, 0, c.draws)});
  for (int s = 0; s < 2; ++s) seat(s).AutoModeToggle->set_is_on(true);
  std::vector<int> seen;
  bool was = false;
  for (int frame = 0; frame < 4000 && seen.size() < c.seatZero.size(); ++frame) {
    app->tick(0.05);
    const bool now = dice(0).isRolled;
    if (now && !was) {
      seen.push_back(dice(0).value);
      EXPECT_EQ(dice(0).diceHistory.size(), seen.size() % 3);
    }
    was = now;
  }
  ASSERT_EQ(seen.size(), c.seatZero.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (c.seatZero[i] == 0) {
      EXPECT_GE(seen[i], 1);
      EXPECT_LE(seen[i], 4);
    } else {
      EXPECT_EQ(seen[i], c.seatZero[i]) << "roll " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, DiceBlockTest,
                         ::testing::Values(DiceBlockCase{"SixSixSix", {6, 6, 6}, {6, 6, 0}},
                                           DiceBlockCase{"SixFiveSixAcrossTurns", {6, 5, 1, 6}, {6, 5, 6}}),
                         [](const ::testing::TestParamInfo<DiceBlockCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace table_testing

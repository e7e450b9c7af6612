#include <gtest/gtest.h>

#include <array>

#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/shared/Toast.h"
#include "common/Random.h"
#include "rules/socket/Turns.h"
#include "tests/app/socket/table/TableFixture.h"

namespace table_testing {
namespace {

using offlineplay::WIFI;

struct TurnClockTest : TableTest {
  bool rolling(int s) { return dice(s).diceRoll->active_self(); }
};

TEST_F(TurnClockTest, AutomaticSeatRollsAfterFourSecondsAndHandsBackHalfASecondAfterItsRoll) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .firstSeat = 1, .faces = {3}});
  ASSERT_EQ(table().TurnId(), 1);
  EXPECT_TRUE(seat(1).isAUTO);
  Tick(3.9);
  EXPECT_FALSE(rolling(1));
  EXPECT_FALSE(dice(1).isRolled);
  Tick(0.4);
  EXPECT_TRUE(rolling(1));
  Tick(0.5);
  ASSERT_TRUE(dice(1).isRolled);
  EXPECT_EQ(dice(1).value(), 3);
  EXPECT_EQ(dice(1).diceValue->get_component<ui::Sprite>()->picture, "Dice3");
  EXPECT_EQ(table().TurnId(), 1) << "the move check waits 0.5 s before handing back";
  Tick(0.6);
  EXPECT_EQ(table().TurnId(), 0);
  EXPECT_TRUE(dice(0).isTurn);
}

TEST_F(TurnClockTest, HumanSeatIsRolledForWhenItsDialRunsOut) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .firstSeat = 0, .faces = {2}});
  ASSERT_EQ(table().TurnId(), 0);
  EXPECT_FALSE(seat(0).isAUTO);
  Tick(19.5);
  EXPECT_FALSE(rolling(0));
  EXPECT_NEAR(seat(0).Timer->fill_amount(), (20 - 19.45) / 20, 0.01);
  Tick(0.8);
  EXPECT_TRUE(rolling(0) || dice(0).isRolled);
}

TEST_F(TurnClockTest, WarningSoundPlaysOnceInTheLowBand) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .firstSeat = 0, .faces = {2}});
  Tick(18);
  EXPECT_EQ(played("timer_warning"), 1);
  Tick(1.5);
  EXPECT_EQ(played("timer_warning"), 1);
}

TEST_F(TurnClockTest, TheFirstTurnIsDrawnFromTheSeed) {
  struct Drawn {
    std::uint64_t seed;
    int seat;
  };
  // The same seed gives the same first seat on every device and run; the seeds reach every seat.
  for (const Drawn drawn : {Drawn{1, 2}, Drawn{2, 0}, Drawn{3, 2}, Drawn{4, 1}, Drawn{5, 1}, Drawn{6, 3}}) {
    Open({.mode = WIFI::offline, .seats = 4, .seed = drawn.seed});
    EXPECT_EQ(table().TurnId(), drawn.seat) << "seed " << drawn.seed;
    EXPECT_TRUE(dice(drawn.seat).isTurn);
  }
}

// The dial of the seat given the turn stands full for a tenth of a second, then runs down.
TEST_F(TurnClockTest, TheDialStartsATenthOfASecondAfterTheTurnBegins) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .firstSeat = 0, .faces = {2}});
  table().TurnOff();
  seat(0).TurnOn();
  Tick(0.08, 0.02);
  EXPECT_TRUE(seat(0).Paused);
  EXPECT_FLOAT_EQ(seat(0).Timer->fill_amount(), 1);
  Tick(0.04, 0.02);
  EXPECT_FALSE(seat(0).Paused);
  Tick(0.2, 0.02);
  EXPECT_LT(seat(0).Timer->fill_amount(), 1);
}

// A roll that leaves the player nothing to move says so as the turn passes; a computer seat's
// does not.
TEST_F(TurnClockTest, ARollWithNoMoveIsToldToThePlayerOnly) {
  Open({.mode = WIFI::vsComputer, .seats = 2, .firstSeat = 0, .faces = {2, 3}});
  const auto toast = [&] { return app->find("UI Root/Camera/Toast")->get_component<scenes::Toast>()->shown(); };
  dice(0).Dice_Roll();
  RollFinished(0);
  EXPECT_EQ(toast(), "");
  Tick(0.55);
  EXPECT_EQ(toast(), offlineplay::LudoPlayerController::kNoMove);
  EXPECT_EQ(table().TurnId(), 1);
  Tick(scenes::Toast::kShownSeconds + scenes::Toast::kFadeSeconds + 0.1);
  ASSERT_EQ(toast(), "");
  RollFinished(1);
  Tick(0.55);
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(table().TurnId(), 0);
}

TEST_F(TurnClockTest, TappedSixBringsTheFirstYardPawnOutAndTheSeatRollsAgain) {
  Open({.mode = WIFI::offline, .seats = 2, .firstSeat = 0, .faces = {6}});
  auto* die = dice(0).diceInit->get_component<ui::Button>();
  ASSERT_TRUE(die->click());
  EXPECT_EQ(played("token_arrow"), 1);
  dice(0).Dice_Roll();  // the clock asks again while the die rolls
  EXPECT_EQ(played("token_arrow"), 1);
  RollFinished(0);
  EXPECT_EQ(dice(0).value(), 6);
  const int before = vibrations();
  Tick(0.55);
  ASSERT_EQ(seat(0).PawnsMoved().size(), 1u);
  EXPECT_EQ(seat(0).PawnsMoved().front(), &pawn(0, 0));
  EXPECT_EQ(seat(0).PawnsStatic().size(), 3u);
  EXPECT_EQ(played("token_start"), 1);
  EXPECT_GT(vibrations(), before);
  Tick(0.3);
  const auto& start = square_of(0, 0);
  EXPECT_EQ(pawn(0, 0).node().position(), start.node().position());
  EXPECT_EQ(start.Pawns.size(), 1u);
  EXPECT_EQ(table().TurnId(), 0);
  EXPECT_TRUE(seat(0).isCheckInit()) << "a six gives the seat another roll";
}

// A local game's dice come from the device's generator by the rules: the first seat, then every
// roll in the block of three of the seat that rolls it, across turns and bonus rolls, a third
// six replaced. Replaying the rules' draws on a generator of the same seed must give every face
// the table shows, in order, and the seat's blocks as the dice show them.
TEST_F(TurnClockTest, LocalDiceAreTheRulesDrawsFromTheDevicesGenerator) {
  constexpr std::uint64_t kSeed = 7;  // its game meets a block of three sixes within a few rolls
  Open({.mode = WIFI::offline, .seats = 2, .seed = kSeed});
  for (int s = 0; s < 2; ++s) seat(s).AutoModeToggle->set_is_on(true);
  ludo::Random replay(kSeed);
  ASSERT_EQ(table().TurnId(), rules::socket::Turns::firstSeat(2, replay));
  std::array<rules::socket::DiceBlock, 2> blocks{};
  std::array<bool, 2> wasRolled{};
  int rolls = 0;
  int replaced = 0;
  for (int frame = 0; frame < 8000 && rolls < 30; ++frame) {
    app->tick(0.05);
    for (int s = 0; s < 2; ++s) {
      const bool rolled = dice(s).isRolled;
      if (rolled && !wasRolled[static_cast<std::size_t>(s)]) {
        const rules::socket::DieDraw expected = rules::socket::Turns::drawDie(blocks[static_cast<std::size_t>(s)], replay);
        replaced += expected.tripleSixReplaced ? 1 : 0;
        EXPECT_EQ(dice(s).value(), expected.value) << "roll " << rolls << " of seat " << s;
        EXPECT_EQ(dice(s).diceHistory.size(), static_cast<std::size_t>(blocks[static_cast<std::size_t>(s)].rolls()))
            << "roll " << rolls;
        ++rolls;
      }
      wasRolled[static_cast<std::size_t>(s)] = rolled;
    }
  }
  ASSERT_EQ(rolls, 30);
  EXPECT_GE(replaced, 1) << "the run met no block of three sixes";
}

}  // namespace
}  // namespace table_testing

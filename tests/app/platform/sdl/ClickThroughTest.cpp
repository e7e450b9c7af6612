// A whole game against the computer played with the mouse in a real window: the menu's game
// settings, the seat count and colour, the die and the pawns, to the ranking and back to the
// menu.

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "tests/app/platform/sdl/WindowDriver.h"

namespace {

constexpr int kMaxFrames = 60000;

struct ClickThroughTest : sdl_test::WindowDriver {
  void SetUp() override { open_menu("sdl-click-through"); }
};

TEST_F(ClickThroughTest, AGameAgainstTheComputerIsPlayedWithTheMouseToTheRanking) {
  engine::Node* vs_computer = shown("VsComputerMode");
  ASSERT_NE(vs_computer, nullptr);
  click(*vs_computer);
  ASSERT_NE(shown("MultiplayerModePanel"), nullptr);
  frames(10);  // its opening
  engine::Node& settings = *shown("MultiplayerModePanel");
  ASSERT_EQ(session()._Wifi, offlineplay::WIFI::vsComputer);

  click(*settings.find("Variants")->find("quick"));
  EXPECT_EQ(session()._GameMode, offlineplay::GameMode::quick);
  click(*settings.find("PlayersNumber")->find("2"));
  EXPECT_EQ(session()._GamePlayType, offlineplay::GamePlayType::two);
  // A colour entry takes taps on its swatch, and one tap turns every seat's colour a step; its
  // name field beside it takes its own taps and leaves the colours alone.
  engine::Node& own_colour = *settings.find("ComputerSeats")->find("Seat0");
  click(*own_colour.find("Swatch"));
  EXPECT_EQ(session()._PlayerType, offlineplay::PlayerType::red);
  click(*own_colour.find("PlayerName"));
  EXPECT_EQ(session()._PlayerType, offlineplay::PlayerType::red);

  click(*settings.find("Start"));
  ASSERT_NE(shown("Board4p"), nullptr);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->playerCount, 2);
  offlineplay::LudoPlayerController& own = *table->PlayerControllers.front();
  EXPECT_FALSE(own.isAUTO);

  int rolls = 0;
  int moves = 0;
  for (int frame = 0; frame < kMaxFrames && !table->GameEndPopup->active_self(); ++frame) {
    offlineplay::LudoDiceController& dice = *own.DiceController;
    const auto* roll = dice.diceInit->get_component<ui::Button>();
    if (table->TurnId() == 0 && dice.isTurn && !dice.isRolled && dice.diceInit->active_in_hierarchy() && roll->can_interact()) {
      click(*dice.diceInit);
      ASSERT_TRUE(dice.diceRoll->active_self() || dice.isRolled) << "a click on the die rolls it";
      ++rolls;
      continue;
    }
    offlineplay::LudoPawnController* movable = nullptr;
    for (const auto& pawn : own.Pawns->children()) {
      auto* controller = pawn->get_component<offlineplay::LudoPawnController>();
      if (controller != nullptr && controller->highlighted()) movable = controller;
    }
    if (table->TurnId() == 0 && movable != nullptr) {
      click(movable->node());
      frames(10);
      ASSERT_FALSE(movable->highlighted()) << "a click on a pawn that may move moves one";
      ++moves;
      continue;
    }
    frames(1);
  }
  ASSERT_TRUE(table->GameEndPopup->active_self()) << "the game ended within " << kMaxFrames << " frames";
  EXPECT_FALSE(own.isAUTO);  // every roll and move of the player's seat came from the mouse
  RecordProperty("rolls", rolls);
  RecordProperty("moves", moves);
  EXPECT_GE(rolls, 3);
  EXPECT_GE(moves, 1);
  ASSERT_EQ(table->Ranking.size(), 2u);
  engine::Node* close = shown("CloseButton");
  frames(10);  // the popup's opening
  ASSERT_NE(close, nullptr);
  click(*close);
  for (int frame = 0; frame < 200 && device->find_anywhere("Board4p") != nullptr; ++frame) frames(1);
  EXPECT_EQ(device->find_anywhere("Board4p"), nullptr) << "the ranking's button leads back to the menu";
  EXPECT_NE(device->find_anywhere("VsComputerMode"), nullptr);
}

}  // namespace

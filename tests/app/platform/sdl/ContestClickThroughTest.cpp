// A whole contest game against three computer seats played with the mouse in a real window: the
// home menu's button, the local seat's dice and its pawn choices, to the end window and back to
// the menu. The local seat plays by click alone: its clock never plays or skips for it.

#include <fmt/format.h>

#include <string>

#include "app/contest/GameDiceController.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/UpdatePlayerTimer.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "tests/app/platform/sdl/WindowDriver.h"

namespace {

constexpr int kMaxFrames = 60000;
// While nothing is for the local player to click, frames are longer: the computer seats' turns
// pass in fewer frames.
constexpr double kWaitingFrame = 0.2;
// The choices a frame of the game is saved at, besides its end.
constexpr int kSnapshotChoices[] = {1, 6, 12};

struct ContestClickThroughTest : sdl_test::WindowDriver {
  void SetUp() override { open_menu("sdl-contest-click-through"); }

  contest::LudoGameController& table() const { return *device->instances().get<contest::LudoGameController>(); }
  contest::GameGUIController& gui() const { return *device->instances().get<contest::GameGUIController>(); }

  // The local seat's dice, when a click on it rolls.
  contest::GameDiceController* dice_to_roll() const {
    contest::GameGUIController& seats = gui();
    if (seats.currentPlayerIndex != seats.myIndex || table().rollShown() || table().moving()) return nullptr;
    contest::GameDiceController* dice = seats.playerObjects[static_cast<std::size_t>(seats.myIndex)].dice;
    const auto* tap = dice != nullptr ? dice->node().get_component<ui::Button>() : nullptr;
    return tap != nullptr && tap->can_interact() && dice->arrowShown() ? dice : nullptr;
  }

  // The local pawn a click moves, when a choice is offered: the first highlighted one.
  engine::Node* pawn_to_move() const {
    const std::uint8_t offered = table().highlighted();
    for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p)
      if ((offered >> p & 1) != 0) return device->find_anywhere(fmt::format("Seat{}Pawn{}", gui().myIndex, p));
    return nullptr;
  }
};

TEST_F(ContestClickThroughTest, AWholeGameAgainstThreeComputerSeatsIsPlayedWithTheMouseToTheEndWindow) {
  engine::Node* entry = shown("ContestComputer");
  ASSERT_NE(entry, nullptr);
  click(*entry);
  engine::Node* finish = nullptr;
  for (int frame = 0; frame < 100 && finish == nullptr; ++frame, frames(1))
    finish = device->find_anywhere("GameFinishWindow");
  ASSERT_NE(finish, nullptr) << "the button opens the contest table";
  ASSERT_EQ(gui().playerObjects.size(), 4u);
  for (std::size_t s = 0; s < gui().playerObjects.size(); ++s) {
    const contest::PlayerObject& seat = gui().playerObjects[s];
    EXPECT_EQ(seat.isBot, static_cast<int>(s) != gui().myIndex);
    EXPECT_EQ(seat.name == "CPU", seat.isBot);
  }

  int rolls = 0;
  int choices = 0;
  int frame = 0;
  for (; frame < kMaxFrames && !finish->active_self(); ++frame) {
    if (contest::GameDiceController* dice = dice_to_roll()) {
      click(dice->node());
      ASSERT_TRUE(table().rollShown()) << "a click on the dice rolls it";
      ++rolls;
      continue;
    }
    if (engine::Node* pawn = pawn_to_move()) {
      ++choices;
      for (const int at : kSnapshotChoices)
        if (choices == at) snapshot(fmt::format("contest_click_choice{}", at));
      click(*pawn);
      ASSERT_EQ(table().highlighted(), 0) << "a click on a pawn that may move moves it";
      continue;
    }
    frames(1, kWaitingFrame);
  }
  ASSERT_TRUE(finish->active_self()) << "the game ended within " << kMaxFrames << " frames";
  RecordProperty("frames", frame);
  RecordProperty("rolls", rolls);
  RecordProperty("choices", choices);
  EXPECT_GE(rolls, 5);
  EXPECT_GE(choices, 1) << "the local player chose a pawn by click";

  // Neither the clock's automatic plays nor its skips stood in for the local player.
  const contest::PlayerObject& own = gui().playerObjects[static_cast<std::size_t>(gui().myIndex)];
  EXPECT_EQ(device->instances().get<contest::GameManager>()->eventCounter.autoMovesCount, contest::EventCounter::kAutoMoves);
  ASSERT_NE(own.timer, nullptr);
  EXPECT_EQ(own.timer->autoMoveCounter, contest::EventCounter::kAutoMoves);
  EXPECT_EQ(own.timerMisseds, -1) << "the local turn was never skipped";

  frames(20);  // the window's opening
  snapshot("contest_click_end");
  // A row for each seat that finished, the local player's marked: it ended the game on this
  // device by finishing.
  const std::vector<int> finished = table().Play().state().finishing();
  ASSERT_FALSE(finished.empty());
  EXPECT_EQ(finished.back(), gui().myIndex);
  for (int k = 0; k < 4; ++k) {
    engine::Node* row = finish->find(fmt::format("Row{}", k));
    ASSERT_NE(row, nullptr);
    const bool listed = k < static_cast<int>(finished.size());
    EXPECT_EQ(row->active_self(), listed) << "row " << k;
    if (!listed) continue;
    EXPECT_EQ(row->find("Name")->get_component<ui::Label>()->text.rfind(fmt::format("{}. ", k + 1), 0), 0u);
    EXPECT_EQ(row->find("Mine")->active_self(), finished[static_cast<std::size_t>(k)] == gui().myIndex);
  }

  click(*finish->find("Leave"));
  engine::Node* home = shown("HomePanel");
  ASSERT_NE(home, nullptr) << "the end window leads back to the menu";
  frames(20);  // the menu's opening
  EXPECT_EQ(device->find_anywhere("GameFinishWindow"), nullptr);
  int buttons = 0;
  for (const auto& child : home->children())
    if (const auto* button = child->get_component<ui::Button>()) {
      ++buttons;
      EXPECT_TRUE(button->can_interact()) << child->name() << " on the home screen";
    }
  EXPECT_GE(buttons, 10);
  EXPECT_NE(home->find("ContestComputer"), nullptr);
}

}  // namespace

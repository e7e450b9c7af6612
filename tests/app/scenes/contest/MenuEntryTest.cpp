// The contest table opened from the menu's home screen: against the computer with the cloud
// services, and offline without them; every opponent is a computer seat named "CPU".

#include <gtest/gtest.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/scenes/contest/GameScene.h"
#include "tests/app/scenes/MenuFixture.h"

namespace {

struct Entry {
  const char* button;
  bool offline;
};

class MenuEntry : public menu_test::MenuFixture, public ::testing::WithParamInterface<Entry> {};

TEST_P(MenuEntry, OpensTheTableAgainstTheComputer) {
  tap(std::string("HomePanel/") + GetParam().button);
  run(0.5);
  ASSERT_EQ(app->scenes().active(), scenes::kGameScene);
  EXPECT_EQ(contest::GameManager::Of(*app).offline, GetParam().offline);
  const auto& gui = *contest::GameGUIController::Instance();
  ASSERT_EQ(gui.playerObjects.size(), 4u);
  EXPECT_FALSE(gui.playerObjects[0].isBot);
  for (std::size_t s = 1; s < gui.playerObjects.size(); ++s) {
    EXPECT_TRUE(gui.playerObjects[s].isBot);
    EXPECT_EQ(gui.playerObjects[s].name, "CPU");
  }
  EXPECT_TRUE(gui.AllPlayersReady);
}

INSTANTIATE_TEST_SUITE_P(ComputerAndOffline, MenuEntry,
                         ::testing::Values(Entry{"ContestComputer", false}, Entry{"ContestOffline", true}),
                         [](const auto& entry) { return std::string(entry.param.button); });

}  // namespace

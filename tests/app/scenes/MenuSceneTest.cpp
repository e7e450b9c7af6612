/*
 * Drives the menu scene in a test app and reads the outcome from its nodes, its session object and
 * its quit flag. The fixture loads the scene at once and runs one frame; scene changes asked for
 * later with load get a tick before they are checked. The session belongs to the app's instances
 * and not to a scene, which is why tests can hold a pointer to it across loads and compare
 * addresses.
 */
#include <gtest/gtest.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "tests/support/TestApp.h"

namespace {

struct MenuSceneTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("menu"));

  void SetUp() override {
    scenes::register_scenes(*app);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a menu that
    // did not load.
    ASSERT_TRUE(app->scenes().load_now(scenes::kMenuScene));
    app->tick(0.1);
  }
  engine::Node& panel() { return *app->find("Menu/Camera/ExitPanel"); }
  ui::Button& button(const char* name) { return *panel().find(name)->get_component<ui::Button>(); }
  void press_back() {
    app->input().press(engine::Key::Escape);
    app->tick(0.1);
  }
};

TEST_F(MenuSceneTest, BackShowsTheExitPanelAndKeepPlayingHidesIt) {
  EXPECT_FALSE(panel().active_self());
  press_back();
  ASSERT_TRUE(panel().active_self());
  EXPECT_TRUE(button("KeepPlaying").click());
  EXPECT_FALSE(panel().active_self());
  EXPECT_FALSE(app->quit_requested());
}

TEST_F(MenuSceneTest, ExitClosesTheApp) {
  press_back();
  EXPECT_TRUE(button("Exit").click());
  EXPECT_TRUE(app->quit_requested());
  app->run_for(5);
  EXPECT_LT(app->clock().frame(), 5u);  // the frame loop stops once the app quits
}

TEST_F(MenuSceneTest, ReopeningTheMenuKeepsOneSessionAndReadsTheSettings) {
  auto* session = app->instances().get<offlineplay::GameManager>();
  // Cleared settings are stored, then sound is switched on in memory alone; the reloaded menu must
  // replace it with the stored value.
  session->settingData = {};
  session->WriteSettingData();
  session->settingData.sound = true;
  app->scenes().load(scenes::kMenuScene);
  app->tick(0.1);
  EXPECT_EQ(app->instances().get<offlineplay::GameManager>(), session);
  EXPECT_FALSE(session->settingData.sound);
}

TEST_F(MenuSceneTest, ASessionStartsWithTheBuiltInAvatarAndKeepsAChosenOneAcrossScenes) {
  auto* session = app->instances().get<offlineplay::GameManager>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->AvatarImage, "Avatar1");
  session->AvatarImage = "Avatar7";
  for (const char* scene : {scenes::kGameSceneoff, scenes::kMenuScene}) {
    app->scenes().load(scene);
    app->tick(0.1);
    EXPECT_EQ(app->instances().get<offlineplay::GameManager>(), session) << scene;
    EXPECT_EQ(session->AvatarImage, "Avatar7") << scene;
  }
}

}  // namespace

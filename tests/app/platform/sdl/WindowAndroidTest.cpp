// The desktop window's toasts: what the lobby toasts shows on the screen in the screens' own toast,
// and stays on record as on any headless device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/sdl/WindowAndroid.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/shared/Toast.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/GameManager.h"
#include "tests/support/TestApp.h"

namespace {

// The toast service is replaced before the scene loads, so the screens start with it in place. The
// checks are `EXPECT_TRUE` because `ASSERT_TRUE` can't be used in a function that returns a value.
std::unique_ptr<engine::App> window_device(const char* scene) {
  auto app = testing_support::make_app(testing_support::fresh_folder("window-android"));
  app->services().android = std::make_unique<sdl::WindowAndroid>(scenes::show_toast);
  scenes::register_scenes(*app);
  EXPECT_TRUE(app->scenes().load_now(scene));
  testing_support::tick_frames(*app, 2);
  return app;
}

// The camera must have a `Toast` child carrying the component, as neither lookup is checked for
// null.
std::string toast_shown(engine::App& app, const char* camera) {
  return app.find(std::string(camera) + "/Toast")->get_component<scenes::Toast>()->shown();
}

TEST(WindowAndroid, TheMenuShowsATournamentItCannotPayForAsAToast) {
  auto app = window_device(scenes::kMenuScene);
  // `Instance()` takes no device, so the scope has to name this one for as long as the test uses
  // the game's singletons.
  engine::App::Scope scope(*app);
  offlineplay::GameManager::Instance()->Points = 40;
  auto& lobby = *app->find_anywhere("RoomManager")->get_component<offlineplay::RoomManager>();
  lobby.roomPrice[0] = 50;
  // 40 points against a price of 50 takes the refusal path, which raises the toast.
  lobby.StartTournament(0);
  EXPECT_EQ(toast_shown(*app, "Menu/Camera"), "Not Enough Coins");
  EXPECT_EQ(headless::android(*app).toasts, std::vector<std::string>{"Not Enough Coins"});
  testing_support::tick_frames(*app, 40);
  EXPECT_EQ(toast_shown(*app, "Menu/Camera"), "") << "it fades out by itself";
}

// The same service gets one toast outside a scope and one inside. Both are recorded in order, but
// the screen shows just the second, so showing depends on a current app while recording does not.
TEST(WindowAndroid, EachScreenShowsToastsInItsOwnAndNoneOutsideTheFrameIsLost) {
  auto app = window_device(scenes::kGameSceneoff);
  app->services().android->toast("Away");  // from no frame of the app: kept, shown nowhere
  EXPECT_EQ(toast_shown(*app, "UI Root/Camera"), "");
  {
    engine::App::Scope scope(*app);
    app->services().android->toast("Your turn");
  }
  EXPECT_EQ(toast_shown(*app, "UI Root/Camera"), "Your turn");
  EXPECT_EQ(headless::android(*app).toasts, (std::vector<std::string>{"Away", "Your turn"}));
}

}  // namespace

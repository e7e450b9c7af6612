/*
 * Builds the menu scene: a root for the session object, then a UI root whose camera node carries
 * the title, two start buttons and the exit panel. Each start button stores its mode in the
 * GameManager singleton and then loads the local table scene.
 */
#include "app/scenes/MenuScene.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/ExitPanelBuilder.h"
#include "app/scenes/GameSceneoff.h"
#include "app/scenes/SceneWidgets.h"
#include "app/socket_table/GameManager.h"

namespace scenes {
namespace {

// The menu reads the device settings each time it opens.
class MenuOpening : public engine::Component {
 protected:
  void awake() override { offlineplay::GameManager::Instance()->ReadSettingData(); }
};

// Opens a local table with the seat count and variant the session holds.
void start_local_game(engine::App& app, offlineplay::WIFI mode) {
  // Stored before the load, so the mode is in place however soon the table scene is built.
  offlineplay::GameManager::Instance()->_Wifi = mode;
  app.scenes().load(kGameSceneoff);
}

}  // namespace

void build_menu_scene(engine::App& app) {
  // Created ahead of the UI root, so the session object exists before MenuOpening::awake calls on
  // GameManager.
  app.create_root("GameManager").add_component<offlineplay::GameManager>();
  auto& root = app.create_root("UI Root");
  root.add_component<MenuOpening>();
  auto& camera = root.add_child("Camera");
  auto& title = camera.add_child("Title");
  title.set_position({0, 400});
  auto& label = title.add_component<ui::Label>("LUDO");
  label.font_size = 96;
  // The handler keeps a reference to the app, which must outlive the button.
  add_button(camera, "PlayOffline", "Pass and play", {0, 0}, {360, 100}).on_click.add([&app] {
    start_local_game(app, offlineplay::WIFI::offline);
  });
  add_button(camera, "PlayComputer", "Play the computer", {0, -140}, {360, 100}).on_click.add([&app] {
    start_local_game(app, offlineplay::WIFI::vsComputer);
  });
  build_exit_panel(camera);
}

}  // namespace scenes

#include "app/scenes/MenuScene.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/ExitPanelBuilder.h"
#include "app/socket_table/GameManager.h"

namespace scenes {
namespace {

// The menu reads the device settings each time it opens.
class MenuOpening : public engine::Component {
 protected:
  void awake() override { offlineplay::GameManager::Instance()->ReadSettingData(); }
};

}  // namespace

void build_menu_scene(engine::App& app) {
  app.create_root("GameManager").add_component<offlineplay::GameManager>();
  auto& root = app.create_root("UI Root");
  root.add_component<MenuOpening>();
  auto& camera = root.add_child("Camera");
  auto& title = camera.add_child("Title");
  title.set_position({0, 400});
  auto& label = title.add_component<ui::Label>("LUDO");
  label.font_size = 96;
  build_exit_panel(camera);
}

}  // namespace scenes

/*
 * Shows the title for as long as it takes the Splash component to start, which resets a stored
 * preference and at once loads the login scene.
 */
#include "app/scenes/contest/SplashScene.h"

#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/LoginScene.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {
namespace {

class Splash : public engine::Component {
 protected:
  void start() override {
    // Written before the load is requested, so whatever reads the preference in the next scene
    // already finds 0.
    app().prefs().set_int(contest::StoredAccount::kFirstLoad, 0);
    app().scenes().load(kLoginScene);
  }
};

}  // namespace

void build_splash_scene(engine::App& app) {
  auto& root = app.create_root("Splash");
  auto& camera = root.add_child("Camera");
  camera.add_component<ui::Sprite>("panel").size = {kCanvasWidth, kCanvasHeight};
  add_label(camera, "Title", "LUDO", {0, 120}, 120);
  add_label(camera, "Subtitle", "Contest tables and classic games", {0, -20}, 34, {600, 60});
  camera.add_component<Splash>();
}

}  // namespace scenes

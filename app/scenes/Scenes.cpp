#include "app/scenes/Scenes.h"

#include "app/platform/engine/App.h"
#include "app/scenes/MenuScene.h"

namespace scenes {

void register_scenes(engine::App& app) { app.scenes().add(kMenuScene, build_menu_scene); }

}  // namespace scenes

#include "app/scenes/Scenes.h"

#include "app/platform/engine/App.h"
#include "app/scenes/contest/GameScene.h"
#include "app/scenes/contest/LoginScene.h"
#include "app/scenes/contest/SplashScene.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/socket/SnsLogin.h"

namespace scenes {

void register_scenes(engine::App& app, const offlineplay::ServerSettings& server, const std::string& backend_base) {
  // The start: the splash, then the contest line's login, which opens the menu of both lines.
  app.scenes().add(kSplashScene, build_splash_scene);
  app.scenes().add(kLoginScene, login_scene_builder(backend_base));
  app.scenes().add(kMenuScene, menu_scene_builder(server));
  app.scenes().add(kGameSceneoff, build_game_scene_off);
  app.scenes().add(kGameScene, build_game_scene);
  app.scenes().add(kSnsLoginScene, build_sns_login_scene);
}

}  // namespace scenes

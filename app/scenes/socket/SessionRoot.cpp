#include "app/scenes/socket/SessionRoot.h"

#include "app/platform/engine/App.h"
#include "app/socket/session/GameManager.h"

namespace scenes {

offlineplay::GameManager& add_session(engine::App& app) {
  auto& session = app.create_root("GameManager").add_component<offlineplay::GameManager>();
  // The scene's copy of the session is dressed like the one it stands for, so that the player's
  // photo is never blank before sign-in picks one.
  session.AvatarImage = kDefaultAvatar;
  return session;
}

}  // namespace scenes

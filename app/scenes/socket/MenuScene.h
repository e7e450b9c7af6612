#pragma once
// "MenuScene", the socket-table lobby: the channel's holder, the session object, the lobby's
// message hub and every panel of the menu (home, game settings, private rooms, search, rank list
// and tournaments, spin wheel, referral, store, settings, friends, rules), linked to each other
// and to the hub's screen callbacks, with the window stack and the exit panel.

#include "app/platform/engine/SceneManager.h"
#include "app/socket/lobby/ServerSettings.h"

namespace engine {
class App;
}

namespace scenes {

inline constexpr const char* kMenuScene = "MenuScene";

// The menu, reaching the game server at the default address.
void build_menu_scene(engine::App& app);
// The menu's builder for a game server at `server` (used only by the first menu of a run, which
// makes the connection).
engine::SceneManager::Builder menu_scene_builder(offlineplay::ServerSettings server);

}  // namespace scenes

#pragma once
// Registers every scene builder of the app with its scene manager.

#include "app/socket/lobby/ServerSettings.h"

namespace engine {
class App;
}

namespace scenes {

// `server`: where the menu's socket connects.
void register_scenes(engine::App& app, const offlineplay::ServerSettings& server = {});

}  // namespace scenes

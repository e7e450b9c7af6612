#pragma once
// Registers every scene builder of the app with its scene manager.

#include <string>

#include "app/socket/lobby/ServerSettings.h"

namespace engine {
class App;
}

namespace scenes {

// `server`: where the menu's socket connects; `backend_base`: the contest line's web backend,
// "http://host:port/admin/index.php?".
void register_scenes(engine::App& app, const offlineplay::ServerSettings& server = {}, const std::string& backend_base = {});

}  // namespace scenes

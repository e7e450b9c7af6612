#pragma once
// "LoginScene", the contest line's sign-in: the loading bar over everything at first, the
// introduction on a first run, the sign-in choices, the registration and login forms, the phone
// route, and the loading and exit panels.

#include <string>

#include "app/platform/engine/SceneManager.h"

namespace scenes {

inline constexpr const char* kLoginScene = "LoginScene";

// `backend_base`: the web backend's base address, "http://host:port/admin/index.php?".
engine::SceneManager::Builder login_scene_builder(std::string backend_base);

}  // namespace scenes

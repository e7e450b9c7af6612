#pragma once
// "MenuScene", the socket-table lobby. For now: the session object, a title, buttons that open a
// local table (pass and play, or against the computer) and the exit panel.

namespace engine {
class App;
}

namespace scenes {

inline constexpr const char* kMenuScene = "MenuScene";

void build_menu_scene(engine::App& app);

}  // namespace scenes

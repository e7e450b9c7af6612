#pragma once
// "GameSceneoff", the socket-table line's table: both boards, the seat panels, the table's
// panels and popups, laid out from the session object when it opens.

namespace engine {
class App;
}

namespace scenes {

inline constexpr const char* kGameSceneoff = "GameSceneoff";

void build_game_scene_off(engine::App& app);

}  // namespace scenes

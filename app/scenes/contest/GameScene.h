#pragma once
// "GameScene", the contest line's table: the board, the four seat slots with their clocks, the
// table's controllers and the end window, laid out from the contest session when it opens.

namespace engine {
class App;
}

namespace scenes {

inline constexpr const char* kGameScene = "GameScene";

void build_game_scene(engine::App& app);

}  // namespace scenes

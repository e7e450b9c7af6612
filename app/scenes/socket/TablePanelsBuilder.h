#pragma once
// What the table shows around the board, under "UI Root/Camera": the three slide-in panels and
// their buttons, the coin and prize labels, the connection notice, the loading cover, the end
// popup with its ranking grid, the effects and the exit panel.

namespace engine {
class Node;
}
namespace offlineplay {
class LudoRoundController;
}

namespace scenes {

// Builds the panels under `camera` and hands the table the ones it uses.
void build_table_panels(engine::Node& camera, offlineplay::LudoRoundController& table);

}  // namespace scenes

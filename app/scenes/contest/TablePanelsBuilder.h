#pragma once
// The contest table's windows: the quick chat with its phrases and emoji, the end window with
// the prizes and the finishing order, and the player-info window.

namespace engine {
class Node;
}

namespace scenes {

void build_contest_panels(engine::Node& parent);

}  // namespace scenes

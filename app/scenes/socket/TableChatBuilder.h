#pragma once
// The quick chat inside the table's chat panel: a grid of phrase buttons and a grid of emoji
// buttons, with the controller that sends them and shows the room's messages.

namespace engine {
class Node;
}

namespace scenes {

void build_table_chat(engine::Node& chatPanel);

}  // namespace scenes

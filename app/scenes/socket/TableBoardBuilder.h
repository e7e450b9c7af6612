#pragma once
// One board of the socket table as scene objects: line overlay, board picture with its arrow
// overlay, squares grouped "Ring"/"Home"/"Center", pawn groups, yard spots and seat panels.

namespace engine {
class Node;
}
namespace offlineplay {
struct BoardSet;
}
namespace rules::socket {
class BoardLayout;
}

namespace scenes {

// Builds the board of `layout` under `parent`, `big` for the six-seat one, and fills `set`.
void build_table_board(engine::Node& parent, const rules::socket::BoardLayout& layout, bool big,
                       offlineplay::BoardSet& set);

}  // namespace scenes

#pragma once
// The contest match screen, hidden in the menu until a match is searched: the local seat and
// three opponent seats that fill up, the count-down, the private room's code, its buttons, and
// the join-failed and low-balance notices; beside it the dialog of a friend's challenge.

namespace engine {
class Node;
}

namespace scenes {

void build_match_screen(engine::Node& parent);

}  // namespace scenes

#pragma once
// The contest board in the scene: four coloured yards, the ring with its protected squares,
// every colour's home stretch and home, a home lock per seat and the seats' pawns, turned so
// that the local seat's quarter sits at the bottom.

#include <string_view>

namespace engine {
class Node;
}

namespace scenes {

// `seats`: 2 or 4; `localSeat`: the seat shown at the bottom, in the colour the player chose
// (`selectColor`, as the menu stores it).
void build_contest_board(engine::Node& parent, int seats, int localSeat, std::string_view selectColor);

}  // namespace scenes

#pragma once
// The contest board in the scene: four coloured yards, the ring with its protected squares,
// every colour's home stretch and home, a home lock per seat and the seats' pawns, turned so
// that the local seat's quarter sits at the bottom.

namespace engine {
class Node;
}

namespace scenes {

// `seats`: 2 or 4; `localSeat`: the seat shown at the bottom.
void build_contest_board(engine::Node& parent, int seats, int localSeat);

}  // namespace scenes

#pragma once
// The four seat slots around the contest board, slot 0 at the bottom left and the others going
// round with the turn: each with its frame (name, photo, clock ring, missed-turn marks, place
// badge, crown, the marker of a seat that left), its dice (face, rolling picture, arrow, cover)
// and its chat bubble. The local player's automatic plays left show under the board.

namespace engine {
class Node;
}

namespace scenes {

void build_seat_frames(engine::Node& parent);

}  // namespace scenes

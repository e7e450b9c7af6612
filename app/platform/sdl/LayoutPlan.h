#pragma once
// The board pictures' plans made from the rules' own board layouts, so the drawn squares sit
// exactly where the game logic puts its pawns.

#include "app/platform/engine/Math.h"
#include "app/platform/sdl/BoardPlan.h"

namespace rules::socket {
class BoardLayout;
}

namespace sdl {

// The plan of `layout`: every square with its kind (start, star, home, final, plain), the
// arrows along the ring, one yard per seat position around its yard spots, the centre's home
// triangles. Positions are about the board's centre, y up, as a board picture wants them.
BoardPlan plan_of(const rules::socket::BoardLayout& layout);

// Where the centre of `layout` lies on the canvas (origin at the canvas centre, y up): the
// place for the board picture drawn at its natural size.
engine::Vec2 board_centre(const rules::socket::BoardLayout& layout);

}  // namespace sdl

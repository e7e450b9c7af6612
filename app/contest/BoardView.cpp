/*
 * Turns board points about the board's centre and moves them onto the canvas, flipping the y axis
 * last.
 */
#include "app/contest/BoardView.h"

#include "app/scenes/shared/Canvas.h"

namespace contest {

using scenes::kCanvasHeight;
using scenes::kCanvasWidth;

engine::Vec2 BoardView::ToScreen(rules::contest::Point point, int turns) {
  const rules::contest::Point centre = rules::contest::Board::kCentre;
  float dx = point.x - centre.x;
  float dy = point.y - centre.y;
  // With y down this step is clockwise: (1, 0), right of the centre, becomes (0, 1), below it.
  for (int i = 0; i < turns; ++i) {
    const float x = dx;
    dx = -dy;
    dy = x;
  }
  return {centre.x + dx - kCanvasWidth / 2, kCanvasHeight / 2 - (centre.y + dy)};
}

}  // namespace contest

#include "app/contest/BoardView.h"

#include <array>

#include "app/scenes/shared/Canvas.h"

namespace contest {

using scenes::kCanvasHeight;
using scenes::kCanvasWidth;

engine::Color BoardView::ColourOf(int colour) {
  constexpr float kByte = 255;
  constexpr std::array<engine::Color, rules::contest::Board::kColours> kColours{{
      {1, 163 / kByte, 0, 1},                  // yellow
      {8 / kByte, 174 / kByte, 30 / kByte, 1},  // green
      {250 / kByte, 12 / kByte, 12 / kByte, 1}, // red
      {0, 190 / kByte, 236 / kByte, 1},         // iris blue
  }};
  return kColours[static_cast<std::size_t>(colour) % kColours.size()];
}

engine::Vec2 BoardView::ToScreen(rules::contest::Point point, int turns) {
  const rules::contest::Point centre = rules::contest::Board::kCentre;
  float dx = point.x - centre.x;
  float dy = point.y - centre.y;
  for (int i = 0; i < turns; ++i) {
    const float x = dx;
    dx = -dy;
    dy = x;
  }
  return {centre.x + dx - kCanvasWidth / 2, kCanvasHeight / 2 - (centre.y + dy)};
}

}  // namespace contest

#pragma once
// The order the frame is drawn in, which is also the order taps look through (last drawn is
// topmost): every active node in tree order, then stably sorted by depth. A node whose depth is
// unset (0) takes its parent's, so a pawn's children stay with the pawn.

#include <optional>
#include <vector>

#include "app/platform/engine/Math.h"

namespace engine {
class App;
class Node;
}  // namespace engine

namespace sdl {

// An area of the canvas (canvas units, y up).
struct CanvasRect {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  bool contains(engine::Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  CanvasRect intersect(const CanvasRect& other) const;
};

struct DrawItem {
  const engine::Node* node = nullptr;
  int depth = 0;
  float rotation = 0;              // world rotation, degrees counter-clockwise
  std::optional<CanvasRect> clip;  // the viewport of the scroll views around the node
};

// The active nodes of the app's roots in drawing order.
std::vector<DrawItem> draw_order(const engine::App& app);

}  // namespace sdl

/*
 * Sets each row's opacity every frame from its distance to the view's middle.
 */
#include "app/scenes/shared/EdgeFade.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/ScrollView.h"

namespace scenes {

void EdgeFade::update(double) {
  const auto* view = node().get_component<ui::ScrollView>();
  engine::Node* rows = view != nullptr ? view->content() : nullptr;
  if (rows == nullptr) return;
  // Scaled to world units, to match the world positions compared below.
  const float half = std::abs(view->viewport_size().y * node().world_scale().y) / 2;
  if (half <= 0) return;
  const float middle = node().world_position().y;
  const float whole = half * solid;
  for (const auto& row : rows->children()) {
    const float off = std::abs(row->world_position().y - middle);
    // With half = 500 and solid = 0.4, a row 350 off gets (500 - 350) / 300 = 0.5. The minimum
    // divisor of 1 avoids dividing by zero when solid is 1.
    row->set_opacity(std::clamp((half - off) / std::max(half - whole, 1.0f), 0.0f, 1.0f));
  }
}

}  // namespace scenes

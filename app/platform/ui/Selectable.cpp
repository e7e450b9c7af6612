/*
 * Answers whether a tap may act on a component and whether a point falls on it, both worked out
 * from the node's present state on each call.
 */
#include "app/platform/ui/Selectable.h"

#include <cmath>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"

namespace ui {

bool Selectable::can_interact() const { return interactable && is_active_and_enabled(); }

bool Selectable::hit_test(engine::Vec2 world_point) const {
  engine::Vec2 area{};
  if (size) {
    area = *size;
  } else if (const auto* sprite = node().get_component<Sprite>()) {
    area = sprite->size;
  }
  const engine::Vec2 scale = node().world_scale();
  // Taking abs keeps a node mirrored by a negative scale tappable: width 240 at scale -0.5 still
  // gives a half_w of 60.
  const float half_w = std::abs(area.x * scale.x) / 2;
  const float half_h = std::abs(area.y * scale.y) / 2;
  if (half_w <= 0 || half_h <= 0) return false;
  const engine::Vec2 offset = world_point - node().world_position();
  return std::abs(offset.x) <= half_w && std::abs(offset.y) <= half_h;
}

}  // namespace ui

#pragma once
// What a tap can act on: the base of buttons, toggles and inputs. It carries the interactable
// switch and the hit area an input router tests taps against.

#include <optional>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace ui {

class Selectable : public engine::Component {
 public:
  bool interactable = true;
  // Hit area in canvas units around the node; unset uses the size of a Sprite on the same node.
  std::optional<engine::Vec2> size;

  // True when a tap may act on it: interactable, and active and enabled.
  bool can_interact() const;

  // True when `world_point` lies inside the hit area, centred on the node's world position and
  // scaled by its world scale (rotation is not taken into account). False without a hit area.
  bool hit_test(engine::Vec2 world_point) const;
};

}  // namespace ui

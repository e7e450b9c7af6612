/*
 * Moves a Sprite's fill between two amounts; set_fill_amount clamps whatever an easing overshoots.
 */
#include "app/platform/ui/TweenFill.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"

namespace ui {

void TweenFill::apply(float eased) {
  if (auto* sprite = node().get_component<Sprite>()) sprite->set_fill_amount(engine::lerp(from, to, eased));
}

}  // namespace ui

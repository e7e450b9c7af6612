/*
 * Keeps a chip's picture and its outline in step with a predicate that is asked again on each
 * update, so no one has to report a changed choice.
 */
#include "app/scenes/shared/ChoiceMark.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {

void ChoiceMark::show() {
  const bool on = chosen();
  if (auto* chip = node().get_component<ui::Sprite>()) chip->picture = on ? "button" : "button_secondary";
  if (auto* mark = node().find("Chosen")) {
    // Switched only on a change, as this runs every frame.
    if (mark->active_self() != on) mark->set_active(on);
  }
}

ChoiceMark& mark_choice(engine::Node& chip, std::function<bool()> chosen) {
  const auto* sprite = chip.get_component<ui::Sprite>();
  const engine::Vec2 size = sprite != nullptr ? sprite->size : engine::Vec2{120, 70};
  auto& mark = chip.add_child("Chosen");
  // A 120 by 70 chip gets a 130 by 80 outline, with the check centred at (54, 29), near the top
  // right corner.
  mark.add_component<ui::Sprite>("outline_chosen").size = size + engine::Vec2{10, 10};
  auto& check = mark.add_child("Check");
  check.set_position({size.x / 2 - 6, size.y / 2 - 6});
  check.add_component<ui::Sprite>(kIconCheck).size = {34, 34};
  // Added last, so that its first show() already finds the "Chosen" child.
  return chip.add_component<ChoiceMark>(std::move(chosen));
}

}  // namespace scenes

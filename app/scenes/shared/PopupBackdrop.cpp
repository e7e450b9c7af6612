#include "app/scenes/shared/PopupBackdrop.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/Canvas.h"

namespace scenes {

void PopupBackdrop::on_enable() { show(true); }

void PopupBackdrop::on_disable() { show(false); }

void PopupBackdrop::show(bool shown) const {
  if (auto* sprite = backdrop_.get()) sprite->node().set_active(shown);
}

void add_backdrop(engine::Node& popup, int depth) {
  engine::Node& holder = popup.parent() != nullptr ? *popup.parent() : popup;
  auto& dim = holder.add_child(popup.name() + "Backdrop");
  // It covers the canvas wherever its holder stands.
  dim.set_world_position({0, 0});
  dim.set_depth(depth - 1);
  auto& shade = dim.add_component<ui::Sprite>("white");
  shade.size = {kCanvasWidth, kCanvasHeight};
  shade.color = {0, 0, 0, 0.55f};
  dim.add_component<ui::Button>();  // a tap on it goes nowhere
  dim.set_active(false);  // shown with the popup
  popup.set_depth(depth);
  popup.add_component<PopupBackdrop>(shade);
}

}  // namespace scenes

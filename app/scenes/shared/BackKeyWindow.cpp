/*
 * Enters a panel in the window stack with a close action that clicks the panel's own control, or
 * hides the panel if that fails.
 */
#include "app/scenes/shared/BackKeyWindow.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/ui_support/WindowStackElement.h"

namespace scenes {

ui_support::WindowStackElement& make_window(ui_support::WindowStack& windows, engine::Node& panel,
                                            const std::string& control) {
  auto& element = panel.add_component<ui_support::WindowStackElement>(windows);
  element.close = [&panel, control] {
    // Looked up at each close, so the control may be added after this call.
    engine::Node* node = panel.find_path(control);
    auto* button = node != nullptr ? node->get_component<ui::Button>() : nullptr;
    if (button == nullptr || !button->click()) panel.set_active(false);
  };
  return element;
}

}  // namespace scenes

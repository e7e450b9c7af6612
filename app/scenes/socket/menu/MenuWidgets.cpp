/*
 * Makes the shared pieces from which the menu's panels are put together. A panel builder first
 * gets a hidden node from add_panel, then fills it with buttons, toggles and inputs, each a child
 * node with its own sprite. The references handed back point into the node tree, so that builders
 * can wire controllers and tap handlers to them.
 */
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/shared/BackKeyWindow.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/socket/lobby/UIPopup.h"

namespace scenes {

// The panel is already hidden when the builder starts filling it. For a window, back_control is
// just a name at this point: the control is added later, and its name has to match.
engine::Node& add_panel(MenuParts& parts, const std::string& name, engine::Vec2 size, PanelKind kind,
                        const std::string& back_control) {
  auto& panel = parts.camera.add_child(name);
  panel.add_component<ui::Sprite>("panel").size = size;
  // A plain panel gets no fade, growth, UIPopup or backdrop; its builder adds whatever motion it
  // needs.
  if (kind != PanelKind::Plain) {
    auto& fade = panel.add_component<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.3;
    auto& grow = panel.add_component<engine::TweenScale>();
    grow.from = {0.8f, 0.8f};
    grow.duration = 0.3;
    grow.easing = engine::Easing::BackOut;
    panel.add_component<offlineplay::UIPopup>();
    add_backdrop(panel);
  }
  if (kind == PanelKind::Window) make_window(parts.windows, panel, back_control);
  panel.set_active(false);
  return panel;
}

ui::Button& add_action(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       std::function<void()> action, engine::Vec2 size) {
  auto& button = add_button(parent, name, text, position, size);
  button.on_click.add(std::move(action));
  return button;
}

ui::Toggle& add_toggle(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       ui::ToggleGroup* group, engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  node.add_component<ui::Sprite>("toggle").size = size;
  if (!text.empty()) {
    auto& caption = node.add_child("Label").add_component<ui::Label>(text);
    caption.font_size = 28;
    // The margin keeps the text inside the sprite: a 120 by 70 toggle leaves a caption box of 104
    // by 62.
    caption.box = size - engine::Vec2{16, 8};
  }
  auto& toggle = node.add_component<ui::Toggle>();
  if (group != nullptr) toggle.set_group(group);
  return toggle;
}

ui::Input& add_input(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  node.add_component<ui::Sprite>("input").size = size;
  // The label shares the input's own node, while a toggle's caption sits on a child node.
  node.add_component<ui::Label>().font_size = 30;
  auto& input = node.add_component<ui::Input>();
  input.set_text(text, false);
  return input;
}

}  // namespace scenes

#pragma once
// Widget makers of the menu's panels, on top of the scene-wide ones.

#include <functional>
#include <string>

#include "app/platform/engine/Math.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace engine {
class Node;
}
namespace ui_support {
class WindowStack;
}
namespace ui {
class Input;
class Toggle;
class ToggleGroup;
}  // namespace ui

namespace scenes {

struct MenuParts;

// A tall menu screen stays clear of the menu's header above it: its size, the row of its title
// and the place of its close button.
inline constexpr engine::Vec2 kTallPanel{680, 1060};
inline constexpr float kTitleRow = 475;
inline constexpr engine::Vec2 kCloseCorner{290, 478};

enum class PanelKind {
  Window,  // a popup the back key closes
  Popup,   // a popup the back key leaves alone (it has a close control of its own)
  Plain,   // shown and hidden without animation
};

// A hidden panel under the camera with a backdrop of `size`.
engine::Node& add_panel(MenuParts& parts, const std::string& name, engine::Vec2 size, PanelKind kind = PanelKind::Window);
// Enters `panel` in the back key's window stack: the back key then does what the panel's own
// "Close" control does (or hides it when it has none).
void make_window(ui_support::WindowStack& windows, engine::Node& panel);
// A button that runs `action` when tapped.
ui::Button& add_action(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       std::function<void()> action, engine::Vec2 size = {240, 90});
// A toggle with a caption, in `group` when one is given.
ui::Toggle& add_toggle(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       ui::ToggleGroup* group, engine::Vec2 size = {120, 70});
// A one-line text input holding `text`.
ui::Input& add_input(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     engine::Vec2 size = {360, 70});

}  // namespace scenes

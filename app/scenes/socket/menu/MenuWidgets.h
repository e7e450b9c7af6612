#pragma once
// Widget makers of the menu's panels, on top of the scene-wide ones.

#include <functional>
#include <string>

#include "app/platform/engine/Math.h"
#include "app/scenes/shared/BackKeyWindow.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace engine {
class Node;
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
  Window,  // a popup the back key closes by tapping its `back_control`
  Plain,   // shown and hidden without animation; a window of the back key only if its builder makes it one
};

// A hidden panel under the camera with a backdrop of `size`.
engine::Node& add_panel(MenuParts& parts, const std::string& name, engine::Vec2 size, PanelKind kind = PanelKind::Window,
                        const std::string& back_control = "Close");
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

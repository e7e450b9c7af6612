#pragma once
// The visual language every scene is built with: buttons in three styles, labels that keep
// inside their boxes, and the picture names of the generated icons.

#include <functional>
#include <string>

#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}
namespace ui {
class Button;
class Label;
}  // namespace ui

namespace scenes {

enum class ButtonStyle {
  Primary,    // the screen's main action: green
  Secondary,  // other actions and unchosen choices: slate
  Icon,       // a round button holding an icon picture instead of a caption
};

// Generated icon pictures, drawn white for use on any button.
inline constexpr const char* kIconClose = "icon_close";
inline constexpr const char* kIconBack = "icon_back";
inline constexpr const char* kIconCheck = "icon_check";
inline constexpr const char* kIconSound = "icon_sound";
inline constexpr const char* kIconMusic = "icon_music";
inline constexpr const char* kIconVibration = "icon_vibration";
inline constexpr const char* kIconBell = "icon_bell";
inline constexpr const char* kIconShare = "icon_share";
inline constexpr const char* kIconCamera = "icon_camera";

// A button picture with a caption that wraps or shrinks to stay on the button; returns its Button.
ui::Button& add_button(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       engine::Vec2 size = {240, 90}, ButtonStyle style = ButtonStyle::Primary);
// A round button showing `icon` (one of the kIcon names).
ui::Button& add_icon_button(engine::Node& parent, const std::string& name, const char* icon, engine::Vec2 position,
                            float diameter = 72);
// The round close control of a panel or popup, named "Close" (the back key looks for it).
ui::Button& add_close(engine::Node& parent, engine::Vec2 position, std::function<void()> action, float diameter = 72);
// A child holding a label; with a `box` the text keeps inside it (wrapping when `wrap`).
ui::Label& add_label(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     float font_size = 32, engine::Vec2 box = {}, bool wrap = false);

}  // namespace scenes

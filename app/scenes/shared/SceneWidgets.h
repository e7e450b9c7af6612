#pragma once
// Small widget makers shared by the scene builders.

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

// A button picture with a caption; returns its Button.
ui::Button& add_button(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       engine::Vec2 size = {240, 90});
// A child holding a label.
ui::Label& add_label(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     float font_size = 32);

}  // namespace scenes

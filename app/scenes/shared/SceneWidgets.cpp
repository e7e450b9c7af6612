#include "app/scenes/shared/SceneWidgets.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace scenes {

ui::Button& add_button(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       engine::Vec2 size) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  node.add_component<ui::Sprite>("button").size = size;
  node.add_child("Label").add_component<ui::Label>(text).font_size = 34;
  return node.add_component<ui::Button>();
}

ui::Label& add_label(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     float font_size) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  auto& label = node.add_component<ui::Label>(text);
  label.font_size = font_size;
  return label;
}

}  // namespace scenes

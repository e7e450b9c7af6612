/*
 * Creates the buttons and labels that scenes are assembled from, each as a named child node with
 * its components already sized. The returned reference is the component a caller goes on to
 * configure, usually by adding to on_click. Child names such as "Label" and "Close" are relied on
 * by other code that looks them up, so they are part of the contract.
 */
#include "app/scenes/shared/SceneWidgets.h"

#include <array>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace scenes {
namespace {

// Room kept between a caption and its button's edge.
constexpr engine::Vec2 kCaptionMargin{28, 14};

// The face of each style, in ButtonStyle's order.
constexpr std::array<const char*, 3> kFaces{"button", "button_secondary", "button_icon"};

// A new style needs its picture at the same index in kFaces; at() throws for a style beyond the
// table.
const char* picture_of(ButtonStyle style) { return kFaces.at(static_cast<std::size_t>(style)); }

}  // namespace

ui::Button& add_button(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                       engine::Vec2 size, ButtonStyle style) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  node.add_component<ui::Sprite>(picture_of(style)).size = size;
  // ConfirmDialog finds this child by the name "Label" to change a button's caption.
  auto& caption = node.add_child("Label").add_component<ui::Label>(text);
  caption.font_size = 34;
  // The default 240 by 90 button leaves a caption box of 212 by 76.
  caption.box = size - kCaptionMargin;
  caption.wrap = true;
  return node.add_component<ui::Button>();
}

ui::Button& add_icon_button(engine::Node& parent, const std::string& name, const char* icon, engine::Vec2 position,
                            float diameter) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  node.add_component<ui::Sprite>(picture_of(ButtonStyle::Icon)).size = {diameter, diameter};
  // The icon takes 55% of the diameter, about 39.6 on the default 72, and has no "Label" child.
  node.add_child("Icon").add_component<ui::Sprite>(icon).size = engine::Vec2{diameter, diameter} * 0.55f;
  return node.add_component<ui::Button>();
}

ui::Button& add_close(engine::Node& parent, engine::Vec2 position, std::function<void()> action, float diameter) {
  // The name matches the default control path of make_window, so the back key does what a tap here
  // does.
  auto& button = add_icon_button(parent, "Close", kIconClose, position, diameter);
  button.on_click.add(std::move(action));
  return button;
}

ui::Label& add_label(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 position,
                     float font_size, engine::Vec2 box, bool wrap) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  auto& label = node.add_component<ui::Label>(text);
  label.font_size = font_size;
  label.box = box;
  label.wrap = wrap;
  return label;
}

}  // namespace scenes

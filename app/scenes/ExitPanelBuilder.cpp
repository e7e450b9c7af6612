/*
 * Builds the dialog that asks whether to leave the game: a dimming sheet the size of the canvas,
 * and a box with the question and two buttons. The panel is returned inactive, so it has to be
 * activated to be seen; one button deactivates it again and the other quits the app.
 */
#include "app/scenes/ExitPanelBuilder.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/Canvas.h"

namespace scenes {
namespace {

ui::Button& add_button(engine::Node& parent, const char* name, const char* text, engine::Vec2 position) {
  auto& node = parent.add_child(name);
  node.set_position(position);
  auto& picture = node.add_component<ui::Sprite>("button");
  // The button sets no hit area of its own, so this size is also what taps are tested against.
  picture.size = {240, 90};
  node.add_child("Label").add_component<ui::Label>(text).font_size = 34;
  return node.add_component<ui::Button>();
}

}  // namespace

engine::Node& build_exit_panel(engine::Node& camera) {
  auto& panel = camera.add_child("ExitPanel");
  panel.set_depth(100);
  auto& dim = panel.add_child("Dim").add_component<ui::Sprite>("white");
  dim.size = {kCanvasWidth, kCanvasHeight};
  dim.color = {0, 0, 0, 0.6f};
  auto& box = panel.add_child("Box");
  box.add_component<ui::Sprite>("panel").size = {600, 400};
  auto& question = box.add_child("Question");
  question.set_position({0, 80});
  question.add_component<ui::Label>("Do you want to leave the game?").font_size = 38;

  // Both handlers hold the panel by reference; their buttons are its descendants.
  add_button(box, "KeepPlaying", "Keep playing", {-150, -90}).on_click.add([&panel] { panel.set_active(false); });
  add_button(box, "Exit", "Exit", {150, -90}).on_click.add([&panel] { panel.app().quit(); });
  panel.set_active(false);
  return panel;
}

}  // namespace scenes

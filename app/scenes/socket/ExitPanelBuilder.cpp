/*
 * Darkens the screen behind a question box with two buttons: one hides the panel, the other quits
 * the app. The panel starts inactive, and the window stack is given its address as well as its
 * registration as a window.
 */
#include "app/scenes/socket/ExitPanelBuilder.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/BackKeyWindow.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "app/ui_support/WindowStack.h"

namespace scenes {

engine::Node& build_exit_panel(engine::Node& camera, ui_support::WindowStack& windows) {
  auto& panel = camera.add_child("ExitPanel");
  panel.set_depth(100);
  auto& dim = panel.add_child("Dim").add_component<ui::Sprite>("white");
  dim.size = {kCanvasWidth, kCanvasHeight};
  dim.color = {0, 0, 0, 0.6f};
  auto& box = panel.add_child("Box");
  box.add_component<ui::Sprite>("panel").size = {600, 400};
  add_label(box, "Question", "Do you want to leave the game?", {0, 70}, 38, {520, 150}, true);

  add_button(box, "KeepPlaying", "Keep playing", {-150, -90}, {240, 90}, ButtonStyle::Secondary).on_click.add([&panel] {
    panel.set_active(false);
  });
  add_button(box, "Exit", "Exit", {150, -90}).on_click.add([&panel] { panel.app().quit(); });
  panel.set_active(false);
  windows.ExitPanel = &panel;
  // The path starts at the panel, so it must stay in step with the names "Box" and "KeepPlaying"
  // given to the nodes above.
  make_window(windows, panel, "Box/KeepPlaying");
  return panel;
}

}  // namespace scenes

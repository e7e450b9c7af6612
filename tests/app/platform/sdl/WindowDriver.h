#pragma once
// A device on the real frame loop's window, driven by the mouse and keys through SDL's own event
// queue to the window's input routing, frame by frame on a virtual clock faster than real time.
// Meant to run under Xvfb; with no display it uses SDL's offscreen driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Math.h"
#include "app/platform/sdl/Window.h"
#include "app/socket/session/GameManager.h"

namespace sdl_test {

struct WindowDriver : ::testing::Test {
  std::unique_ptr<engine::App> device;
  std::unique_ptr<sdl::Window> window;

  // A fresh device in folder `name`, signed in, on the home screen of the menu, in a window.
  void open_menu(const std::string& name);
  // A device over `folder` (kept as it is) started as the app starts, from the splash, with the
  // network's HTTP client and its contest backend at `backend_base`, in a window.
  void open_start(const std::filesystem::path& folder, const std::string& backend_base);

  static constexpr double kFrame = 1.0 / 20;  // virtual seconds per frame: the app runs faster than real time

  // Runs `count` frames of `seconds` each.
  void frames(int count, double seconds = kFrame);

  // A left click at a canvas point, pressed and released over two frames.
  void click(engine::Vec2 canvas);
  void click(const engine::Node& node, engine::Vec2 offset = {}) { click(node.world_position() + offset); }

  // Text typed on the keyboard into the input a click focused, then a frame.
  void type_text(const std::string& text);

  // The device's back key (Escape on the keyboard), then a few frames.
  void press_back();

  // The window's current frame in the frames folder as <name>.png.
  void snapshot(const std::string& name);

  // The node called `name` once it is shown (waiting out the screens' openings); null when it
  // is not shown within a few seconds.
  engine::Node* shown(const std::string& name);

  offlineplay::GameManager& session() { return *device->instances().get<offlineplay::GameManager>(); }

 private:
  void open_window();
};

}  // namespace sdl_test

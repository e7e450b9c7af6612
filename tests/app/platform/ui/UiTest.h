#pragma once
// A headless device with one root node to hang widgets on.

#include <gtest/gtest.h>

#include <memory>

#include "app/platform/engine/App.h"
#include "tests/support/TestApp.h"

namespace ui_test {

struct UiTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("ui"));
  engine::Node& root = app->create_root("UI Root");

  void tick(int frames = 1, double dt = 0.1) { testing_support::tick_frames(*app, frames, dt); }
};

}  // namespace ui_test

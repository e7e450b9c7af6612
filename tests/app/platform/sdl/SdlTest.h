#pragma once
// Frames of small scenes drawn offscreen to PNG under the build folder, read back pixel by pixel.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/sdl/BoardPlan.h"
#include "app/platform/sdl/CanvasTransform.h"
#include "app/platform/sdl/Renderer.h"
#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"
#include "tests/app/platform/sdl/FramesFolder.h"
#include "tests/support/TestApp.h"

namespace sdl {
void PrintTo(const Rgba& c, std::ostream* out);
}

namespace sdl_test {

using engine::Vec2;
using sdl::Rgba;

// The colour behind every node (RendererOptions' default).
inline constexpr Rgba kBackground{24, 70, 58, 255};

// Whether two colours differ by at most `tolerance` in every channel. An object, so that
// EXPECT_PRED2 and EXPECT_PRED3 can both take it.
struct Near {
  bool operator()(Rgba a, Rgba b, int tolerance = 10) const;
};
inline constexpr Near near;

// A PNG read back.
class Frame {
 public:
  Frame(sdl::SurfacePtr pixels, int canvas_width, int canvas_height);
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgba pixel(int x, int y) const;
  // The pixel under a canvas point.
  Rgba at(Vec2 canvas) const;
  const sdl::CanvasTransform& fit() const { return fit_; }

 private:
  sdl::SurfacePtr surface_;
  sdl::CanvasTransform fit_;
};

// Draws the app at `width` x `height` into frames/<name>.png and reads the file back.
Frame render(const engine::App& app, const std::string& name, int width = 720, int height = 1280,
             sdl::RendererOptions options = {});

// A made-up four-seat cross: 46-unit squares, arms of 3 x 6 squares, yards in the corners
// (seat 0's yard at the bottom left), one arrow per arm.
sdl::BoardPlan sample_board();

// A headless device with a root to build a scene on.
struct SceneTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("sdl"));
  engine::Node& root = app->create_root("UI Root");

  // A node at `position` showing `picture` at `size`, tinted `color`.
  engine::Node& sprite(const std::string& name, const std::string& picture, Vec2 position, Vec2 size,
                       engine::Color color = {});
};

}  // namespace sdl_test

#pragma once
// The portrait canvas (720 x 1280, origin at its centre, y up) scaled to fit a window and
// centred in it; the rest of the window is letterbox.

#include "app/platform/engine/Math.h"

namespace sdl {

inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// A rectangle in window pixels.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

class CanvasTransform {
 public:
  // The fit of the canvas into a window of `width` x `height` pixels (sizes below 1 count as 1).
  CanvasTransform(int width, int height);

  // Window pixels per canvas unit.
  float scale() const { return scale_; }
  // Where the canvas lies in the window.
  PixelRect viewport() const { return viewport_; }

  engine::Vec2 to_window(engine::Vec2 canvas) const;
  engine::Vec2 to_canvas(engine::Vec2 window) const;
  // Whether a window point falls on the canvas rather than on the letterbox.
  bool on_canvas(engine::Vec2 window) const;

 private:
  float scale_;
  PixelRect viewport_;
};

}  // namespace sdl

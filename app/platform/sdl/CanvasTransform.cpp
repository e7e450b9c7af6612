/*
 * Fits the fixed canvas into a window at one scale for both axes, so shapes keep their
 * proportions; the two conversions undo each other.
 */
#include "app/platform/sdl/CanvasTransform.h"

#include <algorithm>

namespace sdl {

CanvasTransform::CanvasTransform(int width, int height) {
  const auto w = static_cast<float>(std::max(width, 1));
  const auto h = static_cast<float>(std::max(height, 1));
  // The tighter axis decides: a 1440 x 1280 window gives min(2, 1) = 1, with bars 360 pixels wide
  // left and right.
  scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
  viewport_.w = kCanvasWidth * scale_;
  viewport_.h = kCanvasHeight * scale_;
  viewport_.x = (w - viewport_.w) / 2;
  viewport_.y = (h - viewport_.h) / 2;
}

engine::Vec2 CanvasTransform::to_window(engine::Vec2 canvas) const {
  return {viewport_.x + (canvas.x + kCanvasWidth / 2) * scale_, viewport_.y + (kCanvasHeight / 2 - canvas.y) * scale_};
}

engine::Vec2 CanvasTransform::to_canvas(engine::Vec2 window) const {
  return {(window.x - viewport_.x) / scale_ - kCanvasWidth / 2, kCanvasHeight / 2 - (window.y - viewport_.y) / scale_};
}

bool CanvasTransform::on_canvas(engine::Vec2 window) const {
  // The right and bottom edges are excluded.
  return window.x >= viewport_.x && window.x < viewport_.x + viewport_.w && window.y >= viewport_.y &&
         window.y < viewport_.y + viewport_.h;
}

}  // namespace sdl

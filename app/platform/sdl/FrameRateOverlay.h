#pragma once
// The frame rate and frame time over the window's bottom left corner: frames presented per second
// and the mean time one took to make (events, the app's tick, drawing), over the last half
// second. Frames skipped as unchanged count in neither.

#include <SDL.h>

#include <string>

#include "app/platform/sdl/TextCache.h"

namespace sdl {

class FrameRateOverlay {
 public:
  // A frame ended at `now` (seconds) after taking `busy` seconds; `presented` when it was drawn.
  // Returns whether the figures shown changed.
  bool record(double now, double busy, bool presented);

  // What the overlay reads, as "60 fps  2.8 ms".
  const std::string& text() const { return text_; }

  // Draws the text in a dark box onto the current target at `scale` pixels per canvas unit.
  void draw(SDL_Renderer& target, TextCache& texts, float scale) const;

 private:
  static constexpr double kPeriod = 0.5;
  double period_start_ = -1;
  int presented_ = 0;
  double busy_ = 0;
  std::string text_ = "-- fps";
};

}  // namespace sdl

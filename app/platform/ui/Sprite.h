#pragma once
// A picture chosen by name, tinted, sized and optionally drawn as a filled fraction (turn clocks,
// loading bars).

#include <string>
#include <utility>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace ui {

// How a fill amount below 1 cuts the picture.
enum class FillMethod {
  None,        // the whole picture, whatever the amount
  Radial360,   // a sweep clockwise from the top
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
};

class Sprite : public engine::Component {
 public:
  explicit Sprite(std::string initial_picture = {}) : picture(std::move(initial_picture)) {}

  std::string picture;
  engine::Color color{};
  engine::Vec2 size{};  // canvas units; zero draws the picture at its own size
  FillMethod fill_method = FillMethod::None;
  bool flip_x = false;
  bool flip_y = false;

  float fill_amount() const { return fill_amount_; }
  // Sets the drawn fraction, clamped to [0, 1]; a NaN is ignored.
  void set_fill_amount(float amount);

 private:
  float fill_amount_ = 1;
};

}  // namespace ui

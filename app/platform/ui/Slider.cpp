/*
 * Holds a number within a range; changes of range, rounding or normalised place all end in
 * set_value, which does the rounding, clamping and notifying.
 */
#include "app/platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/Math.h"

namespace ui {

bool Slider::set_range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) return false;
  min_ = min;
  max_ = max;
  // Feeding the stored value back clamps it: 0.8 becomes 0.5 when the range shrinks to 0 to 0.5.
  set_value(value_);
  return true;
}

void Slider::set_whole_numbers(bool whole) {
  whole_numbers_ = whole;
  set_value(value_);
}

void Slider::set_value(float value, bool notify) {
  if (std::isnan(value)) return;
  if (whole_numbers_) value = std::round(value);
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  if (notify) on_value_changed.invoke(value_);
}

float Slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::set_normalized_value(float t, bool notify) {
  if (std::isnan(t)) return;
  // With whole numbers the place is only approximate: 0.25 of 10 to 20 gives 12.5, stored as 13.
  set_value(engine::lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)), notify);
}

}  // namespace ui

#pragma once
// A value held inside a range, optionally whole numbers only, with a change list.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Event.h"

namespace ui {

class Slider : public engine::Component {
 public:
  engine::Event<float> on_value_changed;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  // Sets the range; refused (false, nothing changes) unless both ends are finite and
  // min <= max. The value is pulled into the new range (notifying when it moves).
  bool set_range(float min, float max);

  bool whole_numbers() const { return whole_numbers_; }
  // Whole numbers only; turning it on rounds the current value (notifying when it moves).
  void set_whole_numbers(bool whole);

  float value() const { return value_; }
  // Sets the value clamped to the range (rounded first with whole numbers); a NaN is ignored.
  // With `notify`, the change list runs when the value changes.
  void set_value(float value, bool notify = true);

  // The value's place in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
  float normalized_value() const;
  // Sets the value at a place in the range; `t` is clamped to [0, 1] and a NaN is ignored.
  void set_normalized_value(float t, bool notify = true);

 private:
  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_numbers_ = false;
};

}  // namespace ui

/*
 * Moves a factor between 0 and 1 over time, bends it with an easing curve and hands the result to
 * the subclass's apply(). Each update() spends the delay first, then advances the factor, then
 * handles the end according to the style.
 */
#include "app/platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "app/platform/engine/App.h"

namespace engine {

float ease(Easing easing, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::EaseIn: return t * t;
    case Easing::EaseOut: return 1 - (1 - t) * (1 - t);
    case Easing::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Easing::BounceOut: {
      constexpr float n = 7.5625f;
      constexpr float d = 2.75f;
      if (t < 1 / d) return n * t * t;
      // Each later bounce shifts t to the middle of its arc: t = 0.5 becomes about -0.045, giving
      // 0.0156 + 0.75 = 0.766.
      if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
      if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
    case Easing::BackOut: {
      constexpr float c = 1.70158f;
      const float u = t - 1;
      // Overshoots before settling: t = 0.5 gives about 1.088, so apply() must accept values above
      // 1.
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
  }
  return t;
}

void Tween::play(int direction) {
  direction_ = direction;
  if (enabled()) {
    delay_left_ = delay;
  } else {
    set_enabled(true);
  }
}

void Tween::reset_to_beginning() {
  factor_ = direction_ > 0 ? 0 : 1;
  apply(ease(easing, static_cast<float>(factor_)));
}

void Tween::set_factor(double factor) {
  factor_ = std::clamp(factor, 0.0, 1.0);
  apply(ease(easing, static_cast<float>(factor_)));
}

void Tween::update(double dt) {
  if (ignore_time_scale) dt = app().clock().unscaled_delta_time();
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > 1e-9) return;
    // Time beyond the delay goes into the motion: 0.25 s left and a 0.4 s step move the tween by
    // 0.15 s.
    dt = -delay_left_;
    delay_left_ = 0;
  }
  const double step = duration > 0 ? dt / duration : 1.0;
  factor_ += direction_ * step;
  // Compare with a tolerance so that 0.1 s steps over 0.5 s end on the fifth frame.
  const bool past_end = direction_ > 0 ? factor_ >= 1 - 1e-9 : factor_ <= 1e-9;
  if (past_end) {
    switch (style) {
      case TweenStyle::Once: factor_ = direction_ > 0 ? 1 : 0; break;
      case TweenStyle::Loop: factor_ = direction_ > 0 ? factor_ - 1 : factor_ + 1; break;
      case TweenStyle::PingPong:
        // The overshoot is reflected: 1.1 becomes 0.9, now moving backwards.
        factor_ = direction_ > 0 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
        break;
    }
    factor_ = std::clamp(factor_, 0.0, 1.0);
  }
  apply(ease(easing, static_cast<float>(factor_)));
  if (past_end && style == TweenStyle::Once) {
    // Disabled before the event, so a handler can start the tween again.
    set_enabled(false);
    on_finished.invoke();
  }
}

}  // namespace engine

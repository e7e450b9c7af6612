/*
 * Pairs of public end values for the tween base class to blend between.
 */
#pragma once
// Tweens of a node's position, scale and opacity.

#include "app/platform/engine/Math.h"
#include "app/platform/engine/Tween.h"

namespace engine {

class TweenPosition : public Tween {
 public:
  Vec2 from{};
  Vec2 to{};

 protected:
  void apply(float eased) override;
};

class TweenScale : public Tween {
 public:
  // Both ends default to 1, so an unconfigured tween applies normal size throughout.
  Vec2 from{1, 1};
  Vec2 to{1, 1};

 protected:
  void apply(float eased) override;
};

class TweenAlpha : public Tween {
 public:
  float from = 1;
  float to = 1;

 protected:
  void apply(float eased) override;
};

}  // namespace engine

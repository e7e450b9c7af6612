#pragma once
// A tween of the fill amount of the Sprite on its node (a turn clock running down).

#include "app/platform/engine/Tween.h"

namespace ui {

class TweenFill : public engine::Tween {
 public:
  float from = 1;
  float to = 0;

 protected:
  // Sets the fill of the node's Sprite; a node without one is left alone.
  void apply(float eased) override;
};

}  // namespace ui

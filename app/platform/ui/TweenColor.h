#pragma once
// A tween of the colour of the Sprite and the Label on its node.

#include "app/platform/engine/Math.h"
#include "app/platform/engine/Tween.h"

namespace ui {

class TweenColor : public engine::Tween {
 public:
  engine::Color from{};
  engine::Color to{};

 protected:
  // Colours the node's Sprite and Label, whichever it has.
  void apply(float eased) override;
};

}  // namespace ui

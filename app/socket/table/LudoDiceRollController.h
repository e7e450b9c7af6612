#pragma once
// The rolling animation of a die: plays for `rollSeconds` each time it is shown, then reports
// its end to the dice controller above it.

#include "app/platform/engine/Component.h"

namespace offlineplay {

class LudoDiceRollController : public engine::Component {
 public:
  double rollSeconds = 0.5;

  // Hides the animation and lets the dice fix its value.
  void Finish_RollDice();

 protected:
  void on_enable() override;

 private:
  engine::Sequence Roll();
};

}  // namespace offlineplay

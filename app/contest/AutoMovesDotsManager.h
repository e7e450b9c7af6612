#pragma once
// The automatic plays left to the local player: five dots, one going out with each, and the
// count in words.

#include "app/platform/engine/Component.h"

namespace contest {

class AutoMovesDotsManager : public engine::Component {
 public:
  static constexpr int kDots = 5;

 protected:
  void update(double dt) override;
};

}  // namespace contest

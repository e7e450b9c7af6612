#pragma once
// An on/off switch made of two toggles of one group: `Off` (the first child) and `On` (the second).
// Its value is true while `Off` is checked, false while `On` is.

#include "app/platform/engine/Component.h"

namespace ui {
class Toggle;
}

namespace offlineplay {

class ToggleController : public engine::Component {
 public:
  static constexpr double kApplyDelay = 0.1;

  ui::Toggle* Off = nullptr;
  ui::Toggle* On = nullptr;
  bool value = false;

  // Checks the toggle for `val` and takes the value at once.
  void Set(bool val);
  // Set(val) a tenth of a second later.
  void apply(bool val);
  void OnValueChange_On();
  void OnValueChange_Off();

 protected:
  void awake() override;

 private:
  engine::Sequence ApplyLater(bool val);
};

}  // namespace offlineplay

/*
 * Keeps one boolean in step with two toggles: a player's tap arrives through the change listeners,
 * while code sets it through Set, at once or after a short delay.
 */
#include "app/socket/lobby/ToggleController.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Toggle.h"

namespace offlineplay {

void ToggleController::awake() {
  if (Off == nullptr && node().child_count() > 0) Off = node().child(0).get_component<ui::Toggle>();
  if (On == nullptr && node().child_count() > 1) On = node().child(1).get_component<ui::Toggle>();
  if (Off != nullptr) {
    // Unchecking is ignored, as the toggle that becomes checked supplies the new value.
    Off->on_value_changed.add(liveness(), [this](bool checked) {
      if (checked) OnValueChange_Off();
    });
  }
  if (On != nullptr) {
    On->on_value_changed.add(liveness(), [this](bool checked) {
      if (checked) OnValueChange_On();
    });
  }
}

void ToggleController::Set(bool val) {
  ui::Toggle* checked = val ? Off : On;
  if (checked != nullptr) checked->set_is_on(true);
  // Assigned directly as well, so the value holds even when the toggle is missing.
  value = val;
}

void ToggleController::apply(bool val) {
  // A zero id means the sequence did not start, so the value is applied without the delay.
  if (start_sequence(ApplyLater(val)) == 0) Set(val);
}

engine::Sequence ToggleController::ApplyLater(bool val) {
  co_await engine::wait(kApplyDelay);
  Set(val);
}

void ToggleController::OnValueChange_On() { value = false; }
void ToggleController::OnValueChange_Off() { value = true; }

}  // namespace offlineplay

#include "app/socket/lobby/spinner.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/AudioSource.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {

void spinner::DrawReducer() { reducer = 0.01 + app().random().value() * 0.49; }

void spinner::on_enable() {
  if (sound != nullptr) sound->set_enabled(settings_.switches.sound);
  DrawReducer();
  // A wheel shown again turns afresh: one left at rest would count as stopped at once and pay
  // a new spin without turning.
  multiplier = kFirstSpeed;
  round1 = false;
  isStoped = false;
}

void spinner::on_disable() {
  if (sound != nullptr) sound->set_enabled(false);
}

void spinner::Reset() {
  if (!is_active_and_enabled() || !account_.spin_due) return;
  multiplier = kFirstSpeed;
  DrawReducer();
  round1 = false;
  isStoped = false;
  if (sound != nullptr) sound->play();
}

void spinner::fixed_update(double) {
  if (multiplier > 0) {
    node().set_rotation(node().rotation() + static_cast<float>(multiplier));
  } else {
    isStoped = true;
    if (sound != nullptr) sound->stop();
  }
  if (multiplier < kTopSpeed && !round1) {
    multiplier += kSpeedUp;
  } else {
    round1 = true;
    if (multiplier > 0) multiplier -= reducer;
  }
}

}  // namespace offlineplay

/*
 * Loads the switches from the device settings at start and stores them on exit before playing the
 * slide backwards; without a slide tween, exit only saves.
 */
#include "app/socket/lobby/SettingController2.h"

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/socket/session/DeviceSettings.h"

namespace offlineplay {

void SettingController2::start() { switches.Apply(settings_.switches); }

void SettingController2::Exit() {
  switches.Save(app(), settings_);
  if (auto* slide = node().get_component<engine::TweenPosition>()) slide->play_reverse();
}

}  // namespace offlineplay

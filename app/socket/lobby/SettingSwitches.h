#pragma once
// The four device switches of a settings panel (music, sound, vibration, notification), set from
// the device settings and saved back into them.

#include "app/socket/session/SessionTypes.h"

namespace engine {
class App;
}

namespace offlineplay {

struct DeviceSettings;
class ToggleController;

struct SettingSwitches {
  ToggleController* music = nullptr;
  ToggleController* sound = nullptr;
  ToggleController* vibration = nullptr;
  ToggleController* notification = nullptr;

  // Each switch takes its flag a tenth of a second from now.
  void Apply(const Setting& setting) const;
  // The flags as the switches stand; a missing switch keeps the flag of `current`.
  Setting Read(const Setting& current) const;
  // Takes the flags as the switches stand into `settings` and writes the settings file.
  void Save(engine::App& app, DeviceSettings& settings) const;
};

}  // namespace offlineplay

#pragma once
// This device's own settings: the four switches of the settings screens, kept in "setting.json"
// in the data folder, and the interface language, kept in the stored preferences. Both are kept
// in the formats earlier releases wrote, so that a player's files still load.

#include <string>

#include "app/socket/session/SessionTypes.h"

namespace engine {
class App;
}

namespace offlineplay {

struct DeviceSettings {
  // Sounds and vibration on for a new install, until the player's settings file says otherwise.
  Setting switches{.music = true, .sound = true, .vibration = true, .notification = true};
  std::string language;  // empty: none chosen yet
};

// Vibrates the device once when the player allows vibration.
void vibrate_if_allowed(engine::App& app, const DeviceSettings& settings);

// The device's settings files: "setting.json" (an indented object of the four switches in order,
// each a JSON boolean) and the preference "Language".
class SettingsStore {
 public:
  static constexpr const char* kFile = "setting.json";
  static constexpr const char* kLanguageKey = "Language";

  explicit SettingsStore(engine::App& app) : app_(app) {}

  // Reads both into `settings`. Switches: a file of empty text (or null) gives all off; a missing
  // or unreadable file, or one that is not a settings object, keeps the switches in force. The
  // language stays as it is when none is stored.
  void Read(DeviceSettings& settings) const;
  // Replaces "setting.json" with `switches`; a failed write is logged and keeps the old file.
  void WriteSwitches(const Setting& switches) const;
  void WriteLanguage(const std::string& language) const;

 private:
  engine::App& app_;
};

}  // namespace offlineplay

/*
 * Copies the four flags between a Setting and the on-screen switches. Apply and Read walk the same
 * table of pairs, so both directions always cover the same flags, and a panel may leave out
 * switches.
 */
#include "app/socket/lobby/SettingSwitches.h"

#include "app/socket/lobby/ToggleController.h"
#include "app/socket/session/DeviceSettings.h"

namespace offlineplay {
namespace {

using Flag = bool Setting::*;
using Switch = ToggleController* SettingSwitches::*;
// A new switch needs one more pair here; Apply, Read and Save then include it.
constexpr std::pair<Switch, Flag> kPairs[] = {{&SettingSwitches::music, &Setting::music},
                                              {&SettingSwitches::sound, &Setting::sound},
                                              {&SettingSwitches::vibration, &Setting::vibration},
                                              {&SettingSwitches::notification, &Setting::notification}};

}  // namespace

void SettingSwitches::Apply(const Setting& setting) const {
  for (const auto& [control, flag] : kPairs) {
    if (this->*control != nullptr) (this->*control)->apply(setting.*flag);
  }
}

Setting SettingSwitches::Read(const Setting& current) const {
  Setting read = current;
  for (const auto& [control, flag] : kPairs) {
    if (this->*control != nullptr) read.*flag = (this->*control)->value;
  }
  return read;
}

// Updates the settings in memory first, then writes that same value, so the two agree.
void SettingSwitches::Save(engine::App& app, DeviceSettings& settings) const {
  settings.switches = Read(settings.switches);
  SettingsStore(app).WriteSwitches(settings.switches);
}

}  // namespace offlineplay

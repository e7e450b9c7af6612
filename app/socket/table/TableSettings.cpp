/*
 * Links three toggles to the session's switches, with a member pointer telling Bind which flag to
 * show and write.
 */
#include "app/socket/table/TableSettings.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/session/GameManager.h"

namespace offlineplay {

void TableSettings::start() {
  Bind(Sound, &Setting::sound);
  Bind(Music, &Setting::music);
  Bind(Vibration, &Setting::vibration);
}

void TableSettings::Bind(ui::Toggle* toggle, bool Setting::*flag) {
  GameManager* session = GameManager::Instance();
  if (toggle == nullptr || session == nullptr) return;
  // Shown before the listener is added, so the first value cannot cause a write.
  toggle->set_is_on(session->settings.switches.*flag, false);
  toggle->on_value_changed.add(liveness(), [this, flag](bool on) {
    // Looked up again at each change, since the session may be gone by then.
    GameManager* live = GameManager::Instance();
    if (live == nullptr) return;
    live->settings.switches.*flag = on;
    SettingsStore(app()).WriteSwitches(live->settings.switches);
  });
}

}  // namespace offlineplay

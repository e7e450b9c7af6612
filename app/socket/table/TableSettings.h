#pragma once
// The in-game settings panel: sound, music and vibration switches showing the device settings;
// a change is taken into the settings and written to the settings file at once.

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"

namespace ui {
class Toggle;
}

namespace offlineplay {

class TableSettings : public engine::Component {
 public:
  ui::Toggle* Sound = nullptr;
  ui::Toggle* Music = nullptr;
  ui::Toggle* Vibration = nullptr;

 protected:
  void start() override;

 private:
  void Bind(ui::Toggle* toggle, bool Setting::*flag);
};

}  // namespace offlineplay

#pragma once
// The sliding settings panel: the same four device switches; leaving saves them and slides the
// panel out.

#include "app/platform/engine/Component.h"
#include "app/socket/lobby/SettingSwitches.h"

namespace offlineplay {

class SettingController2 : public engine::Component {
 public:
  SettingSwitches switches;

  void Exit();

 protected:
  void start() override;
};

}  // namespace offlineplay

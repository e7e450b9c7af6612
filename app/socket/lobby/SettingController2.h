#pragma once
// The sliding settings panel: the same four device switches; leaving saves them and slides the
// panel out.

#include "app/platform/engine/Component.h"
#include "app/socket/lobby/SettingSwitches.h"

namespace offlineplay {

struct DeviceSettings;

class SettingController2 : public engine::Component {
 public:
  explicit SettingController2(DeviceSettings& settings) : settings_(settings) {}

  SettingSwitches switches;

  void Exit();

 protected:
  void start() override;

 private:
  DeviceSettings& settings_;
};

}  // namespace offlineplay

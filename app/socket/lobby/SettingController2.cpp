#include "app/socket/lobby/SettingController2.h"

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/socket/session/GameManager.h"

namespace offlineplay {

void SettingController2::start() { switches.Apply(GameManager::Instance()->settingData); }

void SettingController2::Exit() {
  auto& session = *GameManager::Instance();
  session.settingData = switches.Read(session.settingData);
  session.WriteSettingData();
  if (auto* slide = node().get_component<engine::TweenPosition>()) slide->play_reverse();
}

}  // namespace offlineplay

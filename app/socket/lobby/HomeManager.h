#pragma once
// The home screen's mode buttons: each sets the session's mode and opens the game settings (the
// private room button only sets the mode; the menu opens the private-room screen).

#include "app/platform/engine/Component.h"

namespace offlineplay {

class MenuManager;

class HomeManager : public engine::Component {
 public:
  MenuManager* menuManager = nullptr;

  void OnClick_OfflineMode();
  void OnClick_OnlineMode();
  void OnClick_VsComputerMode();
  void OnClick_PrivateRoomMode();
  void OnClick_Settings();

 protected:
  // Back home, the player is in no room.
  void on_enable() override;
};

}  // namespace offlineplay

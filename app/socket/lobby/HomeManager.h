#pragma once
// The home screen's mode buttons: each sets the table's mode and opens the game settings (the
// private room button only sets the mode; the menu opens the private-room screen).

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"

namespace offlineplay {

class MenuManager;
struct TableChoice;

class HomeManager : public engine::Component {
 public:
  explicit HomeManager(TableChoice& table) : table_(table) {}

  MenuManager* menuManager = nullptr;

  void OnClick_OfflineMode();
  void OnClick_OnlineMode();
  void OnClick_VsComputerMode();
  void OnClick_PrivateRoomMode();
  void OnClick_Settings();

 protected:
  // Back home, the player is in no room.
  void on_enable() override;

 private:
  void OpenSettingsFor(WIFI mode);

  TableChoice& table_;
};

}  // namespace offlineplay

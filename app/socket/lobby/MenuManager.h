#pragma once
// The lobby's panel switcher on the menu object. Each operation shows and hides panels; the ones
// that leave a popup close it first and switch 0.4 s later, from here, because a closing panel
// can no longer run anything of its own.

#include <functional>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class AudioSource;
}

namespace offlineplay {

struct DeviceSettings;
struct PlayerAccount;
class RoomManager;

class MenuManager : public engine::Component {
 public:
  static constexpr double kNavigationDelay = 0.4;

  MenuManager(const PlayerAccount& account, const DeviceSettings& settings) : account_(account), settings_(settings) {}

  engine::Node* LoginPanel = nullptr;  // unset until the sign-in panels exist: home opens at once
  engine::Node* ProfilePanel = nullptr;
  engine::Node* HomePanel = nullptr;
  engine::Node* SettingPanel = nullptr;
  engine::Node* StorePanel = nullptr;
  engine::Node* MultiplayerModePanel = nullptr;
  engine::Node* GameRulesPanel = nullptr;
  engine::Node* ContestPanel = nullptr;
  engine::Node* PlayWithFriendsPanel = nullptr;
  engine::Node* MYProfilePanel = nullptr;
  engine::Node* SpinPanel = nullptr;
  engine::Node* FriendListPanel = nullptr;
  engine::Node* SpecialOfferPanel = nullptr;
  engine::Node* CreateRoomPanel = nullptr;
  engine::Node* JoinRoomLobbyPanel = nullptr;
  engine::Node* JoinRoomPanel = nullptr;
  engine::Node* ReferralCodePanel = nullptr;
  engine::Node* SearchPanel = nullptr;
  RoomManager* Roommanager = nullptr;
  ui::AudioSource* music = nullptr;
  bool isOpenProfile = false;
  // The store's open type, set by On_Store (the store reads it).
  int storeOpenType = 0;

  void On_Home();
  void On_ReferralCode();
  void On_Settings();
  void On_Store(int openType);
  void On_MultiplayerModes();
  void On_GameRules();
  void Off_GameRules();
  void On_Contest();
  void On_PlayWithFriends();
  void Off_PlayWithFriends();
  // The player's own profile, from home (every other menu panel hides) or from the settings.
  void On_MyProfile();
  void On_MyProfile_Setting();
  // Closes the profile and goes back where it was opened from.
  void Off_MyProfile();
  // Asks the server for a spin; the panel opens with the answer.
  void On_Spin();
  void OpenSpin();
  void On_FriendList();
  void Return() { On_Home(); }
  void Return_settings() { On_Settings(); }

  // Closes `panel` (its popup animation when it has one) and runs `then` 0.4 s later.
  void CloseThen(engine::Node* panel, std::function<void()> then);
  // Closes `panel` with its popup animation, or hides it at once when it has none.
  static void Close(engine::Node* panel);
  // Closes `panel` and opens home 0.4 s later.
  void CloseToHome(engine::Node* panel) {
    CloseThen(panel, [this] { On_Home(); });
  }
  static void Show(engine::Node* panel);
  static void Hide(engine::Node* panel);
  // Runs `action` after `seconds` of game time, unless the menu is gone by then.
  void After(double seconds, std::function<void()> action);

 protected:
  void start() override;
  void update(double dt) override;

 private:
  engine::Sequence Delayed(double seconds, std::function<void()> action);

  const PlayerAccount& account_;
  const DeviceSettings& settings_;
};

}  // namespace offlineplay

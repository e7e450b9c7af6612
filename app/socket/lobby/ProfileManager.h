#pragma once
// The profile header above the menu: name, coins, level and picture. Each time it is shown it
// fills its labels from the player's account, loads the picture, runs a due coins count-up, and polls the
// server for referral bonuses every few seconds for as long as it stays shown.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

struct DeviceSettings;
class ImageDownload;
class MenuManager;
struct PlayerAccount;
class RoomManager;
struct TableChoice;

class ProfileManager : public engine::Component {
 public:
  ProfileManager(PlayerAccount& account, TableChoice& table, const DeviceSettings& settings)
      : account_(account), table_(table), settings_(settings) {}

  static constexpr double kCountUpSeconds = 0.8;
  static constexpr double kReferralPoll = 4;
  static constexpr double kPictureCheck = 2;

  MenuManager* menuManager = nullptr;  // unset: found among the scene's objects
  RoomManager* roommanager = nullptr;  // unset: the scene's "RoomManager"
  ui::Label* username_lbl = nullptr;   // unset: found under the child "Header"
  ui::Label* points_lbl = nullptr;
  ui::Label* level_lbl = nullptr;
  ui::Label* Mypoints = nullptr;  // the coins label that counts up; unset: points_lbl
  ImageDownload* photo1 = nullptr;
  ImageDownload* photo2 = nullptr;
  engine::Node* coin_effect = nullptr;
  bool isAddCoins = false;
  int spincoins = 0;

  // Counts the coins label up from `current` to `target` in 0.8 s, then IncreaseCoin().
  void Counting(int target, int current);
  // Opens the store: type 0 from the plus button next to the coins, 1 from anywhere else.
  void OnClick_Store(const engine::Node& clicked);
  void IncreaseCoin();

 protected:
  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence CountUp(int target, double current);
  engine::Sequence KeepPicture();
  engine::Sequence PollReferralBonus();
  engine::Sequence HideCoinEffect();

  PlayerAccount& account_;
  TableChoice& table_;
  const DeviceSettings& settings_;
};

}  // namespace offlineplay

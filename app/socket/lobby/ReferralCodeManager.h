#pragma once
// The referral code screen shown after a sign-up: a code the server accepts pays 200 coins; a
// refused one shows a warning for 1.5 s. Leaving the screen opens home.

#include <functional>
#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
}

namespace offlineplay {

class MenuManager;
struct PlayerAccount;
class RoomManager;

class ReferralCodeManager : public engine::Component {
 public:
  explicit ReferralCodeManager(PlayerAccount& account) : account_(account) {}

  static constexpr int kReward = 200;
  static constexpr double kWarningSeconds = 1.5;

  RoomManager* roommanager = nullptr;
  MenuManager* menuManager = nullptr;
  // The profile header's coins count-up, from and to.
  std::function<void(int from, int to)> profileManage;
  ui::Input* referral_code = nullptr;
  engine::Node* warning = nullptr;

  // Sends the typed code; an empty one sends nothing.
  void Confirm();
  void SetResult(const std::string& result);
  void ShowWarning();
  void Exit();

 protected:
  void on_disable() override;

 private:
  engine::Sequence HideWarningLater();

  PlayerAccount& account_;
};

}  // namespace offlineplay

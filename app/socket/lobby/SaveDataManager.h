#pragma once
// The player's own profile screen: the account's name, id, points, referral count (in "Level",
// kept fresh while shown) and statistics. Showing it hides an open store.

#include "app/platform/engine/Component.h"
#include "app/socket/lobby/ProfileLabels.h"

namespace engine {
class Node;
}

namespace offlineplay {

class MenuManager;
struct PlayerAccount;

class SaveDataManager : public engine::Component {
 public:
  explicit SaveDataManager(const PlayerAccount& account) : account_(account) {}

  MenuManager* menuManager = nullptr;  // unset: found among the scene's objects
  engine::Node* StorePanel = nullptr;  // unset: the menu's store panel
  ProfileLabels labels;                // unset ones: found under this screen

  // The close control: back to where the screen was opened from, 0.4 s later.
  void OnClose();

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
  void update(double dt) override;

 private:
  const PlayerAccount& account_;
};

}  // namespace offlineplay

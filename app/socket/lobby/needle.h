#pragma once
// The wheel's pointer. Once the wheel rests, the sector under it is shown, and the first contact
// after a stop pays its prize when the server allowed the spin; later contacts pay nothing.

#include <functional>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

struct PlayerAccount;
class RoomManager;
class spinner;

class needle : public engine::Component {
 public:
  explicit needle(PlayerAccount& account) : account_(account) {}

  spinner* _spinner = nullptr;  // its node's children are the sectors, named by their prize
  ui::Label* scoretext = nullptr;
  engine::Node* coincrash_effect = nullptr;
  RoomManager* roommanager = nullptr;
  // The profile header: whether a count-up is due when it shows next, and of how many coins.
  std::function<void(bool isAddCoins, int spincoins)> prf;
  int index = 0;  // contacts since the wheel stopped

  // The sector under the pointer: the one whose middle is nearest the top. Null without sectors.
  engine::Node* TouchedSector() const;

 protected:
  void on_enable() override;
  void on_disable() override;
  void fixed_update(double dt) override;

 private:
  PlayerAccount& account_;
};

}  // namespace offlineplay

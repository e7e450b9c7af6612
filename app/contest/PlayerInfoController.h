#pragma once
// The player-info window opened from a seat's frame: the local player's shows the edit-profile
// button, another seat's the add-friend one.

#include "app/platform/engine/Component.h"

namespace contest {

class PlayerInfoController : public engine::Component {
 public:
  void ShowPlayerInfo(int slot);
  // A bot cannot be a friend: the window says so.
  void AddFriendButtonClick(bool bot);

 protected:
  void start() override;
};

}  // namespace contest

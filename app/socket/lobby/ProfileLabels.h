#pragma once
// The labels a profile screen shows (the player's own or another player's card), found by name
// under the screen. "Level" shows the referral count, not the level.

#include "app/socket/session/SessionTypes.h"

namespace engine {
class Node;
}
namespace ui {
class Input;
class Label;
}  // namespace ui

namespace offlineplay {

struct ProfileLabels {
  ui::Input* Username = nullptr;  // a text input used as display
  ui::Label* ID = nullptr;
  ui::Label* Points = nullptr;
  ui::Label* Level = nullptr;
  ui::Label* Online_played = nullptr;
  ui::Label* Online_won = nullptr;
  ui::Label* Friend_played = nullptr;
  ui::Label* Friend_won = nullptr;
  ui::Label* Tokenscaptured_mine = nullptr;
  ui::Label* Tokenscaptured_opponents = nullptr;
  ui::Label* Winstreaks_current = nullptr;
  ui::Label* Winstreaks_best = nullptr;

  // The labels under `screen` named as the fields are; a missing one stays unset.
  static ProfileLabels under(const engine::Node& screen);
  void Show(const UserDetail& user) const;
  void ShowReferralCount(int count) const;
};

}  // namespace offlineplay

#pragma once
// Another player's profile card, opened from a seat at the table: the same labels as the
// player's own profile, and the player's picture.

#include <string>

#include "app/platform/engine/Component.h"
#include "app/socket/lobby/ProfileLabels.h"

namespace ui {
class Sprite;
}

namespace offlineplay {

class UserProfiler : public engine::Component {
 public:
  ProfileLabels labels;       // unset ones: found under this card
  ui::Sprite* Photo = nullptr;  // unset: the child "Photo"

  void SetUI(const UserDetail& user, const std::string& userphoto);
  // A computer seat has no card to fill.
  void SetUI_BOT() {}
  void OnExit();

 protected:
  void awake() override;
};

}  // namespace offlineplay

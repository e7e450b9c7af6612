/*
 * Finds the card's labels and picture on waking unless they were set beforehand, then fills them
 * for the chosen player.
 */
#include "app/socket/lobby/UserProfiler.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"

namespace offlineplay {

void UserProfiler::awake() {
  // The ID label stands for the whole set: when it is unset, all labels are looked up together.
  if (labels.ID == nullptr) labels = ProfileLabels::under(node());
  if (Photo == nullptr) {
    if (engine::Node* photo = node().find("Photo")) Photo = photo->get_component<ui::Sprite>();
  }
}

void UserProfiler::SetUI(const UserDetail& user, const std::string& userphoto) {
  labels.Show(user);
  if (Photo != nullptr) Photo->picture = userphoto;
}

void UserProfiler::OnExit() { node().set_active(false); }

}  // namespace offlineplay

#pragma once
// The friend list panel; it has only its close control.

#include "app/platform/engine/Component.h"

namespace offlineplay {

class MenuManager;

class FriendsManager : public engine::Component {
 public:
  MenuManager* menuManager = nullptr;

  // Closes the list and opens home 0.4 s later.
  void OnExit();
};

}  // namespace offlineplay

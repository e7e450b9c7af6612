#pragma once
// The menu's sign-out: the loading overlay, then, 3 seconds later, the remembered player is
// forgotten and the login scene opens. The device's other stored preferences stay.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace contest {

class MENUmanager : public engine::Component {
 public:
  static constexpr double kSignOutSeconds = 3.0;

  engine::Node* loading = nullptr;

  void logout();

 private:
  engine::Sequence SignOut();
};

}  // namespace contest

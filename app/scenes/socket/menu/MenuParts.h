#pragma once
// What every panel builder of the menu needs: where panels go, the panel switcher, the lobby's
// message hub, the window stack the back key closes, and the session's values the panels'
// controllers are handed.

#include "app/socket/session/SessionValues.h"

namespace engine {
class Node;
}
namespace offlineplay {
class MenuManager;
class RoomManager;
}  // namespace offlineplay
namespace ui_support {
class WindowStack;
}

namespace scenes {

struct MenuParts {
  engine::Node& camera;
  offlineplay::MenuManager& menu;
  offlineplay::RoomManager& lobby;
  ui_support::WindowStack& windows;
  offlineplay::SessionValues session;
};

}  // namespace scenes

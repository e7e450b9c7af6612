#pragma once
// What every panel builder of the menu needs: where panels go, the panel switcher, the lobby's
// message hub, the window stack the back key closes, the session's values the panels'
// controllers are handed, and the menu's toast.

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
class Toast;
}

namespace scenes {

struct MenuParts {
  engine::Node& camera;
  offlineplay::MenuManager& menu;
  offlineplay::RoomManager& lobby;
  ui_support::WindowStack& windows;
  offlineplay::SessionValues session;
  Toast& toast;  // short notes over the menu
};

}  // namespace scenes

#pragma once
// What every panel builder of the menu needs: where panels go, the panel switcher, the lobby's
// message hub, the window stack the back key closes, and the session whose values the panels'
// controllers are handed.

namespace engine {
class Node;
}
namespace offlineplay {
class GameManager;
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
  offlineplay::GameManager& session;
};

}  // namespace scenes

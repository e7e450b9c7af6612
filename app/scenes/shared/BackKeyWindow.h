#pragma once
// Panels the device's back key closes.

#include <string>

namespace engine {
class Node;
}
namespace ui_support {
class WindowStack;
class WindowStackElement;
}  // namespace ui_support

namespace scenes {

// Enters `panel` in the back key's window stack: the back key then taps the panel's own control
// at `control` (a path under the panel), so the player lands where that control leads; a panel
// without one is hidden.
ui_support::WindowStackElement& make_window(ui_support::WindowStack& windows, engine::Node& panel,
                                            const std::string& control = "Close");

}  // namespace scenes

#pragma once
// The exit confirmation panel every socket-table scene carries at "UI Root/Camera/ExitPanel":
// it darkens the screen and offers to keep playing (hides it) or to exit (closes the app).

namespace engine {
class Node;
}
namespace ui_support {
class WindowStack;
}

namespace scenes {

// Builds the hidden panel as the child "ExitPanel" of `camera` and makes it the one `windows`
// shows when back is pressed with nothing open; back while it shows keeps playing.
engine::Node& build_exit_panel(engine::Node& camera, ui_support::WindowStack& windows);

}  // namespace scenes

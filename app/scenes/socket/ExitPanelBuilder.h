#pragma once
// The exit confirmation panel every socket-table scene carries at "UI Root/Camera/ExitPanel":
// it darkens the screen and offers to keep playing (hides it) or to exit (closes the app).

namespace engine {
class Node;
}

namespace scenes {

// Builds the hidden panel as the child "ExitPanel" of `camera`; returns it.
engine::Node& build_exit_panel(engine::Node& camera);

}  // namespace scenes

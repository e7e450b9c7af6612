#pragma once
// The menu's windows, oldest first. The back key hides the window opened last; with none open it
// shows the exit confirmation panel.

#include <vector>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace ui_support {

class WindowStack : public engine::Component {
 public:
  std::vector<engine::Node*> stack;
  engine::Node* ExitPanel = nullptr;
  int currentID = 0;
  int lastBackID = 0;

  // Appends the window; returns its position on the stack.
  int AddToStack(engine::Node& window);
  // Takes the window at `id` off the stack (the windows above move down one place). Ignored for
  // the window the back key is closing right now, and for a position that is not on the stack.
  void RemoveFromStack(int id);
  // Closes the top window (its element's own way when it has one, else by hiding it), or shows
  // ExitPanel when the stack is empty.
  void Back();

 protected:
  void update(double dt) override;

 private:
  bool closing_by_back_ = false;
};

}  // namespace ui_support

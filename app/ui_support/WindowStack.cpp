/*
 * Keeps open windows in a vector whose positions are the ids their elements hold, with currentID
 * moving in step with its size. Back takes the top window off before closing it, so the element's
 * on_disable must not remove it again: its id is set to -1, or closing_by_back_ is raised while
 * the window is hidden.
 */
#include "app/ui_support/WindowStack.h"

#include "app/platform/engine/App.h"
#include "app/ui_support/WindowStackElement.h"

namespace ui_support {

int WindowStack::AddToStack(engine::Node& window) {
  stack.push_back(&window);
  return currentID++;
}

void WindowStack::RemoveFromStack(int id) {
  if (closing_by_back_ && id == lastBackID) return;  // Back() has taken it off already
  if (id < 0 || id >= static_cast<int>(stack.size())) {
    app().log("window stack: no window at position " + std::to_string(id));
    return;
  }
  stack.erase(stack.begin() + id);
  --currentID;
  // Keep every element's id equal to its window's position.
  for (int position = id; position < static_cast<int>(stack.size()); ++position) {
    if (auto* element = stack[static_cast<std::size_t>(position)]->get_component<WindowStackElement>()) {
      // A window pushed twice has one element, holding the later position. With the same window at
      // 1 and 3, removing 0 leaves id 3 alone at position 0 and turns it into 2 at position 2.
      if (element->id == position + 1) element->id = position;
    }
  }
}

void WindowStack::Back() {
  if (stack.empty()) {
    if (ExitPanel != nullptr) ExitPanel->set_active(true);
    return;
  }
  lastBackID = static_cast<int>(stack.size()) - 1;
  engine::Node* window = stack.back();
  stack.pop_back();
  --currentID;
  auto* element = window->get_component<WindowStackElement>();
  if (element != nullptr && element->close) {
    if (!element->is_active_and_enabled()) return;  // pushed twice: closed by the first press
    element->id = -1;
    element->close();
    return;
  }
  closing_by_back_ = true;
  window->set_active(false);
  closing_by_back_ = false;
}

void WindowStack::update(double) {
  if (app().input().key_down(engine::Key::Escape)) Back();
}

}  // namespace ui_support

#include "app/ui_support/WindowStackElement.h"

#include "app/platform/engine/Node.h"
#include "app/ui_support/WindowStack.h"

namespace ui_support {

WindowStackElement::WindowStackElement(WindowStack& stack) : ws(&stack), ws_alive_(stack.liveness()) {}

void WindowStackElement::Show() {
  if (node().active_in_hierarchy()) {
    id = ws->AddToStack(node());
  } else {
    node().set_active(true);
  }
}

void WindowStackElement::on_enable() { id = ws->AddToStack(node()); }

void WindowStackElement::on_disable() {
  if (!ws_alive_.expired()) ws->RemoveFromStack(id);
  id = -1;
}

}  // namespace ui_support

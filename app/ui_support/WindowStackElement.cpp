#include "app/ui_support/WindowStackElement.h"

#include "app/platform/engine/Node.h"
#include "app/ui_support/WindowStack.h"

namespace ui_support {

WindowStackElement::WindowStackElement(WindowStack& stack) : ws(&stack) {}

void WindowStackElement::Show() {
  if (node().active_in_hierarchy()) {
    if (auto* stack = ws.get()) id = stack->AddToStack(node());
  } else {
    node().set_active(true);
  }
}

void WindowStackElement::on_enable() {
  if (auto* stack = ws.get()) id = stack->AddToStack(node());
}

void WindowStackElement::on_disable() {
  // A window the back key closed its own way is off the stack already.
  if (auto* stack = ws.get(); stack != nullptr && id >= 0) stack->RemoveFromStack(id);
  id = -1;
}

}  // namespace ui_support

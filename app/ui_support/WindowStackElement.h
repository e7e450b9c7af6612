#pragma once
// Put on a window: it pushes the window onto its stack when shown and takes it off when hidden.
// A window that shows by sliding in rather than by being made active enables the element as it
// opens and disables it as it closes.

#include <functional>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"

namespace ui_support {

class WindowStack;

class WindowStackElement : public engine::Component {
 public:
  explicit WindowStackElement(WindowStack& stack);

  engine::LiveRef<WindowStack> ws;  // the stack may go first when a scene is torn down
  int id = -1;
  // What the back key does to the window when it is on top: the window's own way of closing,
  // which also leads on to where the player goes next. Unset, the back key hides it.
  std::function<void()> close;

  // Shows the window; showing it again while shown pushes it once more.
  void Show();

 protected:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace ui_support

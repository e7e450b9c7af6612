#pragma once
// Put on a window: it pushes the window onto its stack when shown and takes it off when hidden.

#include "app/platform/engine/Component.h"

namespace ui_support {

class WindowStack;

class WindowStackElement : public engine::Component {
 public:
  explicit WindowStackElement(WindowStack& stack);

  WindowStack* ws;
  int id = -1;

  // Shows the window; showing it again while shown pushes it once more.
  void Show();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Liveness ws_alive_;  // the stack may go first when a scene is torn down
};

}  // namespace ui_support

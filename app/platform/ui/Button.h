#pragma once
// A tappable widget with a click list.

#include "app/platform/engine/Event.h"
#include "app/platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable {
 public:
  engine::Event<> on_click;

  // A tap: calls the click list when the button can be interacted with (interactable, active and
  // enabled). Returns whether the list was called.
  bool click();
};

}  // namespace ui

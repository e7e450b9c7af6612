/*
 * A refused tap returns false and runs no handler.
 */
#include "app/platform/ui/Button.h"

namespace ui {

bool Button::click() {
  if (!can_interact()) return false;
  on_click.invoke();
  return true;
}

}  // namespace ui

/*
 * Assembles a popup from a sized sprite, a backdrop, a title and a close control, and returns it
 * inactive for the caller to fill and open.
 */
#include "app/scenes/contest/ContestPopup.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"
#include "app/scenes/shared/SceneWidgets.h"

namespace scenes {

engine::Node& add_contest_popup(engine::Node& parent, const char* name, const char* title, engine::Vec2 size) {
  auto& popup = parent.add_child(name);
  popup.add_component<ui::Sprite>("popup").size = size;
  add_backdrop(popup);
  // Offsets are from the centre: a 600 by 460 popup has its title at y 160, 420 wide, and its
  // close control at (244, 174), beyond the title's edge at 210.
  add_label(popup, "Title", title, {0, size.y / 2 - 70}, 42, {size.x - 180, 70});
  add_close(popup, {size.x / 2 - 56, size.y / 2 - 56}, [&popup] { popup.set_active(false); });
  popup.set_active(false);
  return popup;
}

}  // namespace scenes

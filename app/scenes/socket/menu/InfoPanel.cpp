/*
 * Makes a text page from a name, a title, a text and a close action, all chosen by the caller. It
 * has no controller and does not enter itself in the menu, so the caller needs the returned node.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/MenuManager.h"

namespace scenes {

engine::Node& build_info_panel(MenuParts& parts, const std::string& name, const std::string& title,
                               const std::string& text, std::function<void()> close) {
  auto& panel = add_panel(parts, name, {640, 800});
  add_label(panel, "Title", title, {0, 340}, 44);
  add_label(panel, "Text", text, {0, 100}, 28);
  add_close(panel, {270, 360}, std::move(close));
  return panel;
}

}  // namespace scenes

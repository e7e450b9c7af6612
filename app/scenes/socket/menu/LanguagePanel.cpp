/*
 * Builds the language screen with one button for each entry in the controller's own list, so the
 * list alone decides how many there are.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/LanguageController.h"
#include "app/socket/lobby/MenuManager.h"

namespace scenes {

offlineplay::LanguageController& build_language_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "LanguagePanel", {640, 800});
  auto& language = panel.add_component<offlineplay::LanguageController>(parts.session.settings);
  language.menuManager = &parts.menu;
  // Copies the pointer as it stands now, so the settings panel must already be entered in the
  // menu.
  language.SettingPanel = parts.menu.SettingPanel;
  add_label(panel, "Title", "Language", {0, 340}, 44);
  for (std::size_t i = 0; i < language.languages.size(); ++i) {
    // Rows go down by 110: 200, 90, -20. The index is captured by value, as it changes with each
    // pass.
    add_action(panel, language.languages[i], language.languages[i], {0, 200 - 110.0f * static_cast<float>(i)},
               [&language, i] { language.Choose(i); }, {360, 90});
  }
  add_close(panel, {270, 360}, [&language] { language.OnExit(); });
  return language;
}

}  // namespace scenes

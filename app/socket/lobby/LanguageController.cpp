/*
 * Keeps the interface language and leads back to the settings panel. A choice is written both to
 * the live settings and to the device store, and Current accepts the stored value only if the list
 * contains it.
 */
#include "app/socket/lobby/LanguageController.h"

#include "app/platform/engine/App.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/DeviceSettings.h"

namespace offlineplay {

void LanguageController::Choose(std::size_t index) {
  if (index >= languages.size()) return;
  settings_.language = languages[index];
  SettingsStore(app()).WriteLanguage(settings_.language);
}

std::string LanguageController::Current() const {
  for (const auto& language : languages) {
    if (language == settings_.language) return language;
  }
  return languages.empty() ? std::string() : languages.front();
}

void LanguageController::OnExit() {
  // The panel pointer is copied into the callback, which runs later and so does not need this
  // component.
  if (menuManager != nullptr) menuManager->CloseThen(&node(), [panel = SettingPanel] { MenuManager::Show(panel); });
}

void LanguageController::Return() {
  node().set_active(false);
  MenuManager::Show(SettingPanel);
}

}  // namespace offlineplay

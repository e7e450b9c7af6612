#include "app/socket/lobby/LanguageController.h"

#include "app/platform/engine/App.h"
#include "app/socket/lobby/MenuManager.h"

namespace offlineplay {

void LanguageController::Choose(std::size_t index) {
  if (index >= languages.size()) return;
  app().prefs().set_string(kLanguageKey, languages[index]);
}

std::string LanguageController::Current() const {
  const std::string stored = app().prefs().get_string(kLanguageKey);
  for (const auto& language : languages) {
    if (language == stored) return language;
  }
  return languages.empty() ? std::string() : languages.front();
}

void LanguageController::OnExit() {
  if (menuManager != nullptr) menuManager->CloseThen(&node(), [panel = SettingPanel] { MenuManager::Show(panel); });
}

void LanguageController::Return() {
  node().set_active(false);
  MenuManager::Show(SettingPanel);
}

}  // namespace offlineplay

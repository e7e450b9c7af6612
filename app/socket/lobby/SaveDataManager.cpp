/*
 * Wires the profile screen up in awake, because start writes the labels that awake has to find
 * first. The account is held by reference, so update shows the current referral count in every
 * frame.
 */
#include "app/socket/lobby/SaveDataManager.h"

#include "app/platform/engine/App.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/ProfileDetails.h"

namespace offlineplay {

void SaveDataManager::awake() {
  if (menuManager == nullptr) {
    for (const auto& root : app().roots()) {
      if ((menuManager = root->get_component_in_children<MenuManager>()) != nullptr) break;
    }
  }
  // Comes after the menu search because the fallback panel is read from the menu found there.
  if (StorePanel == nullptr && menuManager != nullptr) StorePanel = menuManager->StorePanel;
  if (labels.ID == nullptr) labels = ProfileLabels::under(node());
}

void SaveDataManager::start() { labels.Show(detail_of(account_)); }

void SaveDataManager::on_enable() {
  if (StorePanel != nullptr) StorePanel->set_active(false);
}

void SaveDataManager::update(double) { labels.ShowReferralCount(account_.referral_count); }

void SaveDataManager::OnClose() {
  if (menuManager != nullptr) menuManager->Off_MyProfile();
}

}  // namespace offlineplay

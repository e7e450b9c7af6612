/*
 * Takes the store's open type from the menu whenever the screen is shown and, on exit, restores
 * the payment choices before the menu closes it to home.
 */
#include "app/socket/lobby/StoreManager.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Animator.h"
#include "app/platform/ui/Input.h"
#include "app/socket/lobby/MenuManager.h"

namespace offlineplay {

void StoreManager::start() {
  if (auto* animator = node().get_component<ui::Animator>()) animator->set_enabled(true);
}

void StoreManager::on_enable() {
  // The menu's storeOpenType has to be set before the store is shown.
  if (menuManager != nullptr) openType = menuManager->storeOpenType;
}

void StoreManager::OnExit() {
  MenuManager::Hide(withbtn);
  // The form's fields are hidden and the four payment buttons shown again, so the next opening
  // starts from the choice of method.
  for (ui::Input* input : {phonenumberinput, withdrwalinput, accountnumberinput, ifscinput}) {
    if (input != nullptr) input->node().set_active(false);
  }
  for (engine::Node* button : {googlePayBtn, paytmBtn, PhonepayBtn, bankBtn}) MenuManager::Show(button);
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

void StoreManager::Return() {
  if (menuManager != nullptr) menuManager->On_Home();
}

void StoreManager::Off_SpecialOffer() {
  MenuManager::Hide(SpecialOffer);
  node().set_active(true);
}

}  // namespace offlineplay

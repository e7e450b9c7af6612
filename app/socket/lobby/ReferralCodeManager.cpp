/*
 * Sends a typed referral code through the room manager and acts on the outcome given to
 * SetResult(): success pays the reward and closes the screen, anything else shows the warning for
 * a while. Closing goes through on_disable(), which hides the warning and leads back home.
 */
#include "app/socket/lobby/ReferralCodeManager.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Input.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/PlayerAccount.h"
#include "protocol/socket/Message.h"

namespace offlineplay {

void ReferralCodeManager::Confirm() {
  if (referral_code == nullptr || referral_code->text().empty()) return;
  if (roommanager != nullptr) roommanager->Check_Referral_Code(referral_code->text());
}

void ReferralCodeManager::SetResult(const std::string& result) {
  if (result != protocol::socket::kSuccess) return ShowWarning();
  // Added before UpdateUserInfo(), which sends the account as it stands. With 500 points, 700 are
  // sent and the header counts from 500 to 700.
  account_.points += kReward;
  if (roommanager != nullptr) roommanager->UpdateUserInfo();
  if (profileManage) profileManage(account_.points - kReward, account_.points);
  Exit();
}

void ReferralCodeManager::ShowWarning() {
  if (warning == nullptr) return;
  warning->set_active(true);
  start_sequence(HideWarningLater());
}

engine::Sequence ReferralCodeManager::HideWarningLater() {
  co_await engine::wait(kWarningSeconds);
  warning->set_active(false);
}

void ReferralCodeManager::Exit() { MenuManager::Close(&node()); }

void ReferralCodeManager::on_disable() {
  if (warning != nullptr) warning->set_active(false);
  // Not when the whole menu is being torn down.
  if (menuManager != nullptr && !node().destroyed()) menuManager->On_Home();
}

}  // namespace offlineplay

/*
 * Signs the player out after a short wait: the stored account goes first, then the session's
 * player, then the login scene loads.
 */
#include "app/contest/accounts/MENUmanager.h"

#include "app/contest/GameManager.h"
#include "app/contest/accounts/StoredAccount.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {

void MENUmanager::logout() {
  if (loading != nullptr) loading->set_active(true);
  start_sequence(SignOut());
}

engine::Sequence MENUmanager::SignOut() {
  co_await engine::wait(kSignOutSeconds);
  StoredAccount(app().prefs()).Forget();
  auto& session = GameManager::Of(app());
  session.ForgetPlayer();
  // While LogOut is set, CloudManager::on_disconnected returns before it tries to rejoin a room.
  session.eventCounter.LogOut = true;
  session.resetAllData();
  app().log("logged out");
  app().scenes().load("LoginScene");
}

}  // namespace contest

/*
 * Runs an endless sequence that toggles the blocker and fills in a missing id once a second;
 * start() decides once whether it runs, so a later change of table type neither starts nor stops
 * it.
 */
#include "app/contest/accounts/CheckInternet.h"

#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {

void CheckInternet::start() {
  const auto& session = GameManager::Of(app());
  if (session.offline || session.type == MyGameType::comp) return;
  start_sequence(Watch());
}

engine::Sequence CheckInternet::Watch() {
  for (;;) {
    const auto* device = app().services().device.get();
    // With no device service the network counts as reachable.
    if (blocker != nullptr) blocker->set_active(device != nullptr && !device->network_reachable());
    auto& session = GameManager::Of(app());
    if (session.eventCounter.myID.empty()) session.eventCounter.myID = session.UserID;
    co_await engine::wait(1.0);
  }
}

}  // namespace contest

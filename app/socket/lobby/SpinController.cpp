/*
 * Turns the server's spin answer into an open panel with either a free wheel or a count-down held
 * in hr, min and sec. When the time runs out, the room manager is asked again and the account's
 * spin is marked due, the flag that the wheel's reset and the pointer's payout depend on.
 */
#include "app/socket/lobby/SpinController.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/spinner.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {

void SpinController::OnSpinAnswer(bool allowed, int hours, int minutes, int seconds) {
  // Set before the panel opens, because on_enable copies it to the wheel.
  isSpin = allowed;
  if (allowed && timer != nullptr) timer->text.clear();
  if (menuManager != nullptr) {
    menuManager->OpenSpin();
  } else {
    node().set_active(true);
  }
  if (!allowed) SetRemainTime(hours, minutes, seconds);
}

void SpinController::on_enable() {
  if (spinnerObj != nullptr) spinnerObj->set_enabled(isSpin);
  if (scoreText != nullptr) scoreText->text.clear();
}

void SpinController::SetRemainTime(int hrs, int mins, int secs) {
  hr = std::max(hrs, 0);
  min = std::max(mins, 0);
  sec = std::max(secs, 0);
  // A new time replaces the running count-down; two at once would take off two seconds every
  // second.
  stop_sequence(countdown_);
  countdown_ = start_sequence(Countdown());
}

engine::Sequence SpinController::Countdown() {
  while (true) {
    co_await engine::wait(1.0);
    CountTime();
  }
}

void SpinController::CountTime() {
  // Borrows like a clock: 01 : 00 : 00 becomes 00 : 59 : 59.
  if (sec > 0) {
    --sec;
  } else {
    sec = 59;
    if (min > 0) {
      --min;
    } else {
      min = 59;
      if (hr > 0) --hr;
    }
  }
  if (timer != nullptr) timer->text = fmt::format("{:02} : {:02} : {:02}", hr, min, sec);
  if (hr != 0 || min != 0 || sec != 0) return;
  stop_sequence(countdown_);
  countdown_ = 0;
  if (roomManager != nullptr) roomManager->Request_Spin();
  account_.spin_due = true;
}

void SpinController::OnExit() {
  stop_sequence(countdown_);
  countdown_ = 0;
  MenuManager::Close(&node());
  if (menuManager != nullptr) menuManager->On_Home();
}

}  // namespace offlineplay

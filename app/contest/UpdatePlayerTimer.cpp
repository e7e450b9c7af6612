/*
 * Runs a seat's countdown from update, which empties the ring, starts the warning tick below
 * kWarningFill and calls ActNearTheEnd from kActFill down. There the local clock, when online,
 * plays for the player while automatic moves are left; otherwise the ring has to run empty before
 * TimeOut ends the turn. The session's yes flag lets the ring empty, and restartTimer refills it
 * for the next countdown.
 */
#include "app/contest/UpdatePlayerTimer.h"

#include <fmt/format.h>

#include "app/contest/EventCounter.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/services/Device.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Sprite.h"

namespace contest {

void UpdatePlayerTimer::awake() {
  ring_ = node().get_component<ui::Sprite>();
  tick_ = node().get_component<ui::AudioSource>();
}

float UpdatePlayerTimer::fill() const { return ring_ != nullptr ? ring_->fill_amount() : 1.0f; }

GameGUIController& UpdatePlayerTimer::Table() const { return *GameGUIController::Instance(); }

void UpdatePlayerTimer::Pause(bool stay) {
  // With stay the flag is left as it is, so a clock that was not paused starts its tick again in
  // the next update once the warning has begun.
  if (!stay) paused = true;
  if (tick_ != nullptr) tick_->stop();
}

void UpdatePlayerTimer::Play() {
  paused = false;
  if (tick_ != nullptr && !tick_->is_playing() && timeSoundsStarted) tick_->play();
}

void UpdatePlayerTimer::restartTimer() {
  if (ring_ != nullptr) ring_->set_fill_amount(1);
  paused = false;
  // Cleared for each countdown, whereas autoMoveCounter is kept, since it counts across
  // countdowns.
  autoMoved = false;
}

void UpdatePlayerTimer::on_disable() {
  if (ring_ != nullptr) ring_->set_fill_amount(1);
  paused = false;
  timeSoundsStarted = false;
  if (tick_ != nullptr) tick_->stop();
}

void UpdatePlayerTimer::update(double dt) {
  if (!paused && timeSoundsStarted && tick_ != nullptr && !tick_->is_playing()) tick_->play();
  GameManager& session = *GameManager::Instance();
  if (!session.yes || ring_ == nullptr) return;
  // A full ring lasts playerTime: with a playerTime of 20, a dt of 0.5 takes away 0.025.
  ring_->set_fill_amount(ring_->fill_amount() - static_cast<float>(dt) / session.playerTime);
  if (ring_->fill_amount() < kWarningFill && !timeSoundsStarted) {
    timeSoundsStarted = true;
    if (tick_ != nullptr && !paused) tick_->play();
  }
  if (ring_->fill_amount() <= kActFill) ActNearTheEnd();
}

void UpdatePlayerTimer::ActNearTheEnd() {
  GameGUIController& table = Table();
  const bool online = !GameManager::Instance()->offline && app().services().device->network_reachable();
  if (myTimer && online) {
    EventCounter& counter = GameManager::Instance()->eventCounter;
    // The countdown that made the last play waits for it to be shown before counting again.
    if (autoMoveCounter < 1 && !autoMoved) {
      app().log(fmt::format("exiting coz auto moves left = {}", autoMoveCounter));
      table.TakeOutOfGame();
      return;
    }
    // This runs on each update while the ring is low. When AutoPlay returns false no move is
    // counted and the next update tries again. Once the last automatic move is used, the counter
    // is 0 with autoMoved set, so the rest of this countdown does nothing; the next one starts
    // with autoMoved cleared and takes the player out.
    if (autoMoveCounter < 1 || !table.AutoPlay(autoMoved)) return;
    autoMoved = true;
    --autoMoveCounter;
    --counter.autoMovesCount;
    return;
  }
  if (autoMoved || ring_->fill_amount() > 0) return;
  TimeOut();
}

void UpdatePlayerTimer::TimeOut() {
  GameManager& session = *GameManager::Instance();
  // Stops update before it reaches the ring, so the same time-out is not handled again on the next
  // frame.
  session.yes = false;
  app().log("TIME 0");
  GameGUIController& table = Table();
  PlayerObject& seat = table.CurrentPlayer();
  // The count starts at -1, so two time-outs raise it to 0 and then 1, and the third finds 1 here
  // and takes the player out.
  if (seat.timerMissed == 1) {
    app().log("Skip turn out");
    table.TakeOutOfGame();
    return;
  }
  if (myTimer) {
    ++seat.timerMissed;
    Pause();
    app().log("Timer call finish turn");
    table.SendSkipedTurn();
    return;
  }
  table.ChangeTurn(oppo);
}

}  // namespace contest

#pragma once
// A seat's turn clock: its ring empties over the turn's length while the clocks run, ticks a
// warning in the last quarter, and acts for a silent player near the end. Online the local
// player's clock plays for it (a roll of six, then the first highlighted pawn), five times a
// game, and the sixth time takes it out of the game. Offline, or on an opponent's clock, the
// turn is skipped when the time runs out, and the third time-out of the local player takes it
// out. Only the clock of the seat to play is active.

#include "app/platform/engine/Component.h"

namespace ui {
class AudioSource;
class Sprite;
}  // namespace ui

namespace contest {

class GameGUIController;

class UpdatePlayerTimer : public engine::Component {
 public:
  static constexpr float kWarningFill = 0.25f;
  static constexpr float kActFill = 0.15f;

  bool myTimer = false;   // the local player's clock
  int oppo = 0;           // 1-3: the clock of the opponent on that screen slot; 0 for the local one
  bool timeSoundsStarted = false;
  bool paused = false;    // the tick is silenced; the ring keeps emptying
  bool autoMoved = false; // this countdown has played for the player already
  int autoMoveCounter = 5;

  float fill() const;
  // Silences the tick; `stay` keeps it silenced only until the next frame.
  void Pause(bool stay = false);
  void Play();
  // A full ring for a new countdown.
  void restartTimer();

 protected:
  void awake() override;
  void update(double dt) override;
  void on_disable() override;

 private:
  void ActNearTheEnd();
  void TimeOut();
  GameGUIController& Table() const;

  ui::Sprite* ring_ = nullptr;
  ui::AudioSource* tick_ = nullptr;
};

}  // namespace contest

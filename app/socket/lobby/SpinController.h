#pragma once
// The spin panel: opens with the server's answer to a spin request, either with the wheel free to
// turn or with a count-down to the next spin, which asks again when it runs out.

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

class MenuManager;
struct PlayerAccount;
class RoomManager;
class spinner;

class SpinController : public engine::Component {
 public:
  explicit SpinController(PlayerAccount& account) : account_(account) {}

  MenuManager* menuManager = nullptr;
  RoomManager* roomManager = nullptr;
  ui::Label* timer = nullptr;
  bool isSpin = false;
  spinner* spinnerObj = nullptr;
  ui::Label* scoreText = nullptr;
  int hr = 0;
  int min = 0;
  int sec = 1;

  // The server's answer to "REQ_SPIN": the panel opens, the wheel free or the count-down running.
  void OnSpinAnswer(bool allowed, int hours, int minutes, int seconds);
  // Starts the count-down from that time (negative parts count as 0).
  void SetRemainTime(int hrs, int mins, int secs);
  // One second of the count-down; at 00 : 00 : 00 it stops and asks for a spin again.
  void CountTime();
  bool Counting() const { return countdown_ != 0 && sequence_running(countdown_); }
  // Closes the panel and opens home at once.
  void OnExit();

 protected:
  void on_enable() override;

 private:
  engine::Sequence Countdown();
  SequenceId countdown_ = 0;
  PlayerAccount& account_;
};

}  // namespace offlineplay

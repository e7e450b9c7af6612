#pragma once
// The match screen: the seats filling while a match is searched, the long-wait count-down, the
// private room's code and start button, the join-failed window and the low-balance notice. The
// matchmaking decisions are the cloud manager's; this screen shows them and carries the buttons.

#include <string>

#include "app/platform/engine/Component.h"

namespace contest {

class ControlAvatars : public engine::Component {
 public:
  static constexpr int kLongWaitSeconds = 90;
  static constexpr double kCancelDelay = 3;

  // The match screen of the scene shown, found by its node (it may not have been shown yet).
  static ControlAvatars* Find(engine::App& app);

  int longWaitLeft = kLongWaitSeconds;

  // Runs whenever the screen opens, before any room call.
  void reset();
  void PlayerJoined(int index, const std::string& id);
  void updateRoomID(const std::string& id);
  void ShowJoinFailed(const std::string& error);
  void ShowLowBalance();
  void HideBackButton();
  void HideLongWait();
  void Hide();

  void CancelWaitingForPlayer();
  void cancelMatching();
  void StartGamePrivate();
  void setCancelButton();
  void ShareCode();
  void ShareCodegame();

 protected:
 private:
  engine::Sequence CountDown();
  engine::Sequence LeaveUnlessJoined();
  void Show(const std::string& child, bool shown);
  void SetText(const std::string& child, const std::string& text);
};

}  // namespace contest

#pragma once
// The start of a contest game: the master client closes the room, waits 3 s, puts its own seat
// in front of the opponent slots and sends that seat order to the room as the start record;
// every device (the master too) opens "GameScene" from the record, so all hold one seat order.

#include "app/platform/engine/Component.h"

namespace contest {

class CloudManager;
struct StartRecord;

class GameStart : public engine::Component {
 public:
  static constexpr double kStartDelay = 3;

  void StartGame();
  void CancelStart();
  // The seats of a start record, the master's or one received; the table opens once.
  void OpenTable(const StartRecord& record);

 private:
  void startGameScene();
  CloudManager& Cloud() const;

  SequenceId startTimer_ = 0;
};

}  // namespace contest

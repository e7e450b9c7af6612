#pragma once
// The bots that fill a public table's free seats: on the room's master client, 15 s after the
// last player came (at once against the computer), the room closes, and 3 s later one bot takes
// each free slot k after k + up to 0.9 s, each announced to the room.

#include <string>
#include <vector>

#include "app/platform/engine/Component.h"

namespace services {
class RoomService;
}

namespace contest {

class CloudManager;

class BotFilling : public engine::Component {
 public:
  static constexpr double kBotWaitSeconds = 15;
  static constexpr double kLoadBotsDelay = 3;
  static constexpr double kBotJoinSpread = 0.9;
  static constexpr int kBuiltInAvatars = 22;

  std::vector<std::string> BotName;

  // (Re)starts the wait on the master client of a public room.
  void WaitForNewPlayer();
  void CancelBotTimer();
  // Closes the room for bots: the master adds them 3 s later, any other device at once (where
  // they are added only on the master).
  void LoadBots();

 protected:
  void awake() override;

 private:
  void StartGameWithBots();
  void AddBots();
  engine::Sequence AddBot(int k);
  CloudManager& Cloud() const;
  services::RoomService& Rooms() const;

  SequenceId botTimer_ = 0;
};

}  // namespace contest

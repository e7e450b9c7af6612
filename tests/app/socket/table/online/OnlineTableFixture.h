#pragma once
// One headless device with an online table open, its channel scripted by the test: the room's
// members as the server listed them, the player among them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"
#include "tests/app/socket/table/online/ScriptedSocket.h"

namespace table_testing {

inline constexpr int kRoom = 77;

struct OnlineSetup {
  std::vector<std::string> members{"me", "B"};  // in the server's order
  offlineplay::WIFI mode = offlineplay::WIFI::online;
  offlineplay::GameMode variant = offlineplay::GameMode::classic;
  int roomWinMoney = 0;
  int stake = 0;
  bool botFallback = false;  // a search turned to computer seats (mode vsComputer)
};

class OnlineTableTest : public ::testing::Test {
 protected:
  void Open(const OnlineSetup& setup = {});
  void Tick(double seconds, double dt = 0.05);
  // The server gives the turn to `member` with die `dice`.
  void GiveTurn(const std::string& member, int dice);
  // The server answers the profile request for the player "me" with these figures.
  void HearOwnProfile(int points, int onlinePlayed, int bestStreak);
  // `member` rolled `dice` on its device; this device replays the roll to its end.
  void HearRoll(const std::string& member, int dice);

  offlineplay::LudoRoundController& table() const { return *table_; }
  offlineplay::OnlineTableController& online() const { return *table_->online; }
  offlineplay::GameManager& session() const { return *app->instances().get<offlineplay::GameManager>(); }
  offlineplay::LudoPlayerController& seat(int index) const {
    return *table_->PlayerControllers.at(static_cast<std::size_t>(index));
  }
  // The seat index of a member on this device.
  int seat_of(const std::string& member) const;
  bool shown(const char* child) const;  // a child of the connection notice is shown
  std::string last_text(const std::string& event, const std::string& key) const;

  std::unique_ptr<engine::App> app;
  std::unique_ptr<engine::App::Scope> scope_;
  ScriptedSocket* socket = nullptr;

 private:
  offlineplay::LudoRoundController* table_ = nullptr;
};

}  // namespace table_testing

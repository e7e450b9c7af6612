#pragma once
// A headless device with the table scene open, laid out from the session choices of a test,
// its dice scripted when the test names the first seat and the faces.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Toggle.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "tests/app/socket/table/ScriptedDice.h"

namespace table_testing {

struct TableSetup {
  offlineplay::WIFI mode = offlineplay::WIFI::offline;
  int seats = 2;
  offlineplay::GameMode variant = offlineplay::GameMode::classic;
  std::uint64_t seed = 1;
  int roomWinMoney = 0;
  bool botFallback = false;
  // With a first seat the dice are scripted: that seat plays first and rolls `faces` in order
  // with the others. Without, they are drawn from the device's generator, seeded by `seed`.
  std::optional<int> firstSeat{};
  std::vector<int> faces{};
};

class TableTest : public ::testing::Test {
 protected:
  // Opens the table and runs its first frame (the first turn is given).
  void Open(const TableSetup& setup);
  void Tick(double seconds, double dt = 0.05);

  offlineplay::LudoRoundController& table() { return *table_; }
  offlineplay::LudoPlayerController& seat(int index) { return *table_->PlayerControllers.at(static_cast<std::size_t>(index)); }
  offlineplay::LudoDiceController& dice(int index) { return *seat(index).DiceController; }
  offlineplay::LudoPawnController& pawn(int seatIndex, int index) { return *table_->Pawn(seatIndex, index); }
  offlineplay::LudoPathController& square_of(int seatIndex, int index);
  offlineplay::GameManager& session() { return *app->instances().get<offlineplay::GameManager>(); }
  headless::HeadlessAudio& audio() { return headless::audio(*app); }
  int vibrations() { return headless::device(*app).vibrations; }
  int played(const std::string& clip);
  // Ticks until the seat's die shows its value, at most `limit` seconds.
  void RollFinished(int seatIndex, double limit = 30);

  std::unique_ptr<engine::App> app;
  std::unique_ptr<engine::App::Scope> scope_;

 private:
  offlineplay::LudoRoundController* table_ = nullptr;
};

}  // namespace table_testing

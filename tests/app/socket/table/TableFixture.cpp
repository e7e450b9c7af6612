/*
 * Opens the table scene on a new headless device and gives the tests helpers to pass time, find
 * squares and count sounds. Open() depends on its order: the scene is loaded, the dice are
 * replaced and the session choices written, and only then does the first frame run, which gives
 * the first turn from them.
 */
#include "tests/app/socket/table/TableFixture.h"

#include <algorithm>

#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/Scenes.h"
#include "tests/support/TestApp.h"

namespace table_testing {

void TableTest::Open(const TableSetup& setup) {
  app = testing_support::make_app(testing_support::fresh_folder("table"), setup.seed);
  scenes::register_scenes(*app);
  ASSERT_TRUE(app->scenes().load_now(scenes::kGameSceneoff));
  scope_ = std::make_unique<engine::App::Scope>(*app);
  if (setup.firstSeat) {
    auto* table = offlineplay::LudoRoundController::Find(*app);
    ASSERT_NE(table, nullptr);
    table->UseDice(std::make_unique<ScriptedDice>(*setup.firstSeat, setup.faces));
  }
  auto& s = session();
  s._Wifi = setup.mode;
  s._GamePlayType = static_cast<offlineplay::GamePlayType>(setup.seats);
  s._GameMode = setup.variant;
  s.table.stake = offlineplay::RoomStake::Terms(0, setup.roomWinMoney);
  s.Online_Bot_Mode = setup.botFallback;
  app->tick(0.05);
  table_ = offlineplay::LudoRoundController::Find(*app);
  ASSERT_NE(table_, nullptr);
}

void TableTest::Tick(double seconds, double dt) {
  // Adding 0.5 rounds to the nearest frame: 0.3 / 0.05 can come out just below 6, and a plain cast
  // would then run 5 frames.
  const int frames = static_cast<int>(seconds / dt + 0.5);
  testing_support::tick_frames(*app, frames, dt);
}

offlineplay::LudoPathController& TableTest::square_of(int seatIndex, int index) {
  const auto& state = table_->state();
  return *table_->Square(state.pawn(seatIndex, index).square);
}

int TableTest::played(const std::string& clip) {
  const auto& clips = audio().played;
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

void TableTest::RollFinished(int seatIndex, double limit) {
  // Stops at the first frame that shows a value, so a test can time what follows from the roll
  // itself.
  for (double t = 0; t < limit && !dice(seatIndex).isRolled; t += 0.05) app->tick(0.05);
  ASSERT_TRUE(dice(seatIndex).isRolled) << "seat " << seatIndex << " never rolled";
}

}  // namespace table_testing

// The turn clock of a silent local player at a computer table, on the virtual clock: online it
// plays for the player five times and then takes it out; offline the third time-out does.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/GameScene.h"
#include "tests/support/TestApp.h"

namespace {

constexpr double kFrame = 0.1;
// At 0.1 s a frame this is 2000 virtual seconds for each loop, a stop for a clock that never acts.
constexpr int kFrameBound = 20000;

// Opens a table where nobody taps for the local player, so whatever happens on its turn is the
// clock's doing.
class SilentPlayer : public ::testing::Test {
 protected:
  void Open(bool offline) {
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), 11);
    scenes::register_scenes(*app_);
    auto& session = contest::GameManager::Of(*app_);
    // The mode is set before the table is set up and the scene loaded, so the clock runs under it
    // from the first turn.
    session.offline = offline;
    session.SetUpComputerTable(rules::contest::Variant::classic, 4, 11);
    app_->scenes().load_now(scenes::kGameScene);
    app_->tick(kFrame);
  }
  bool AtTable() const { return app_->scenes().active() == scenes::kGameScene; }
  contest::GameManager& Session() const { return contest::GameManager::Of(*app_); }
  contest::PlayerObject& Local() const {
    // Instance() takes no app, so the scope says which one is meant. The returned reference
    // belongs to the table's controller and must not be kept once the scene has changed.
    engine::App::Scope scope(*app_);
    auto& gui = *contest::GameGUIController::Instance();
    return gui.playerObjects[static_cast<std::size_t>(gui.myIndex)];
  }
  bool Logged(const std::string& line) const {
    const auto& log = app_->recent_log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  std::unique_ptr<engine::App> app_;
};

TEST_F(SilentPlayer, OnlineIsPlayedForFiveTimesThenLeaves) {
  Open(false);
  // The lowest count is followed frame by frame, so the test does not depend on what the session
  // holds after the player has left.
  int lowest = Session().eventCounter.autoMovesCount;
  for (int frame = 0; frame < kFrameBound && AtTable(); ++frame) {
    EXPECT_EQ(Local().timerMissed, -1) << "online the clock plays instead of skipping";
    app_->tick(kFrame);
    lowest = std::min(lowest, Session().eventCounter.autoMovesCount);
  }
  ASSERT_FALSE(AtTable());
  EXPECT_EQ(app_->scenes().active(), "MenuScene");
  EXPECT_EQ(lowest, 0);
  EXPECT_TRUE(Logged("exiting coz auto moves left = 0"));
  // The player's removal counts as one game played: from the default of 1 to 2.
  EXPECT_EQ(app_->prefs().get_int("GamesPlayed", 1), 2);
}

TEST_F(SilentPlayer, OfflineTheThirdTimeOutRemovesThePlayer) {
  Open(true);
  // The counter starts at -1, so it reads 1 after the second time-out and the loop stops with the
  // player still seated.
  for (int frame = 0; frame < kFrameBound && AtTable() && Local().timerMissed < 1; ++frame) app_->tick(kFrame);
  ASSERT_TRUE(AtTable()) << "two time-outs skip the turn and keep the player at the table";
  EXPECT_EQ(Local().timerMisseds, 1);
  // Offline the clock skips turns and does not play them, so none of the automatic moves is used
  // up.
  EXPECT_EQ(Session().eventCounter.autoMovesCount, contest::EventCounter::kAutoMoves);
  EXPECT_EQ(app_->prefs().get_int("GamesPlayed", 1), 1);
  // Nothing is tapped here either: the next time-out of the local player has to end its stay.
  for (int frame = 0; frame < kFrameBound && AtTable(); ++frame) app_->tick(kFrame);
  ASSERT_FALSE(AtTable());
  EXPECT_TRUE(Logged("Skip turn out"));
  EXPECT_EQ(app_->prefs().get_int("GamesPlayed", 1), 2);
}

}  // namespace

// A silent human opponent: the room's master client passes its turn when its clock runs out,
// another device waits for the master's word.
class SilentOpponent : public ::testing::TestWithParam<bool> {};

TEST_P(SilentOpponent, OnlyTheMasterClientPassesItsTurn) {
  const bool master = GetParam();
  auto app = testing_support::make_app(testing_support::fresh_folder_for_this_test(), 5);
  scenes::register_scenes(*app);
  auto& session = contest::GameManager::Of(*app);
  session.SetUpComputerTable(rules::contest::Variant::classic, 2, 5);
  // Replacing the bot's id and name before the scene loads makes seat 1 a human opponent, whom
  // this device must not play for.
  session.opponentsIDs[1] = "friend";
  session.opponentsNames[1] = "Friend";
  // The opponent holds the first turn, so its clock is the one that runs out.
  session.firstPlayerInGame = 1;
  session.roomOwner = master;
  session.readyPlayersCount = 2;  // the friend's device said it is ready
  app->scenes().load_now(scenes::kGameScene);
  for (int frame = 0; frame < 250; ++frame) app->tick(kFrame);  // 25 s: past one turn's length
  const auto& gui = *app->instances().get<contest::GameGUIController>();
  // The master hands the turn to seat 0. Any other device keeps it at seat 1, as no word from the
  // master arrives in this test.
  EXPECT_EQ(gui.currentPlayerIndex, master ? 0 : 1);
  EXPECT_EQ(gui.cout, 0) << "the time-out is counted on every device";
}

INSTANTIATE_TEST_SUITE_P(MasterOrNot, SilentOpponent, ::testing::Bool());

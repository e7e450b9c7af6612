/*
 * Covers the end of a game: the last pawn reaching home, the ranking and its popup, and the way
 * back to the menu. EndTest puts seat 2 one step from winning, lets a scripted 1 finish the game
 * and then reads the ranking rows by node name. The points, the balance texts and the firework
 * show whether a prize was paid. LeavingTest taps the buttons by their path, once with an
 * advertisement ready and once without.
 */
#include <gtest/gtest.h>

#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/socket/table/TableNames.h"
#include "tests/app/socket/table/TableFixture.h"

namespace table_testing {
namespace {

using offlineplay::WIFI;
namespace names = offlineplay::names;

struct EndTest : TableTest {
  // Seat 2 has three pawns home and the fourth one square before its final square.
  void OneStepFromWinning() {
    // Indices start at 0, so the final square is routeSize - 1. The fourth pawn waits one before
    // it, which is why the tests script a face of 1.
    const std::uint32_t last = table().state().seat(2).routeSize - 1;
    for (int p = 0; p < 3; ++p) ASSERT_TRUE(table().Play().PlacePawn(2, p, last));
    ASSERT_TRUE(table().Play().PlacePawn(2, 3, last - 1));
  }
  std::string row_text(int rank, const char* child) {
    engine::Node* row = table().RankGrid->node().find("Rank" + std::to_string(rank));
    return row == nullptr ? "" : row->find(child)->get_component<ui::Label>()->text;
  }
  bool crowned(int rank) { return table().RankGrid->node().find("Rank" + std::to_string(rank))->find(names::kCrown)->active_self(); }
};

// A search that fell back to computer seats is practice: the ranking shows, nothing is paid.
TEST_F(EndTest, TheLastPawnHomeEndsTheComputerFallbackWithTheRankingAndNoPrize) {
  // The room carries a prize of 15, so the "+0" in each row shows that it was withheld, not that
  // there was none.
  Open({.mode = WIFI::vsComputer, .seats = 3, .roomWinMoney = 15, .botFallback = true, .firstSeat = 2, .faces = {1}});
  OneStepFromWinning();
  session().Points = 1000;
  RollFinished(2);
  // The pawn sets off 0.5 s after the roll and takes 0.2 s for its single step; the last 0.1 s is
  // margin.
  Tick(0.5 + 0.2 + 0.1);
  EXPECT_EQ(played("token_finish"), 1);
  // Seat 2 is home and comes first; seats 0 and 1 have not moved and follow in seat order. Labels
  // count from 1, so seat 2 reads "Player3".
  EXPECT_EQ(table().Ranking, (std::vector<int>{2, 0, 1}));
  EXPECT_FALSE(table().GameEndPopup->active_self());
  EXPECT_EQ(row_text(1, names::kUsername), "Player3");
  EXPECT_EQ(row_text(2, names::kUsername), "Player1");
  for (int rank = 1; rank <= 3; ++rank) EXPECT_EQ(row_text(rank, names::kBalance), "+0") << rank;
  EXPECT_TRUE(crowned(1));
  EXPECT_FALSE(crowned(2));
  EXPECT_EQ(session().Points, 1000);
  EXPECT_EQ(session().Online_Multiplayer.played, 0);
  EXPECT_FALSE(table().Firework->active_self());
  // The ranking is filled in at once, but the popup was still hidden 0.8 s after the roll and
  // opens within the next 2.1 s.
  Tick(2.1);
  EXPECT_TRUE(table().GameEndPopup->active_self());
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(seat(s).Paused);
}

TEST_F(EndTest, ALocalGamePaysNothing) {
  Open({.mode = WIFI::vsComputer, .seats = 3, .roomWinMoney = 15, .firstSeat = 2, .faces = {1}});
  OneStepFromWinning();
  RollFinished(2);
  Tick(0.9);
  // Although the setup names 15, the session reports no prize for a plain computer game.
  EXPECT_EQ(session().RoomWinMoney(), 0);
  EXPECT_EQ(row_text(1, names::kBalance), "+0");
  EXPECT_FALSE(table().Firework->active_self());
}

struct LeavingCase {
  bool adReady;
  int interstitials;
};

class LeavingTest : public EndTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, ExitAsksFirstThenShowsAReadyInterstitialAndOpensTheMenu) {
  Open({.mode = WIFI::offline, .seats = 2});
  auto& ads = headless::ads(*app);
  EXPECT_TRUE(ads.initialised);
  ads.interstitial_available = GetParam().adReady;
  // click() has to return true for the tap to count, and the frame after it lets the tap take
  // effect.
  const auto tap = [&](const char* path) {
    ASSERT_TRUE(app->find(std::string("UI Root/Camera/") + path)->get_component<ui::Button>()->click()) << path;
    app->tick(0.05);
  };
  engine::Node* question = app->find(std::string("UI Root/Camera/") + names::kLeavePanel);
  tap("ExitButton");
  EXPECT_TRUE(question->active_self());
  EXPECT_EQ(question->find("Text")->get_component<ui::Label>()->text, "Your progress in this game is lost.");
  // Cancel only closes the question and the table stays open, so the advertisement and the menu
  // checked below follow from Confirm.
  tap("LeaveTablePanel/Cancel");
  EXPECT_FALSE(question->active_self());
  EXPECT_EQ(app->scenes().active(), "GameSceneoff");
  tap("ExitButton");
  tap("LeaveTablePanel/Confirm");
  EXPECT_EQ(ads.interstitials_shown, GetParam().interstitials);
  EXPECT_EQ(app->scenes().active(), scenes::kMenuScene);
}

INSTANTIATE_TEST_SUITE_P(Ads, LeavingTest, ::testing::Values(LeavingCase{true, 1}, LeavingCase{false, 0}));

}  // namespace
}  // namespace table_testing

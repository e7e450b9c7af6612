// The board shows the rules state: whenever a pawn is not sliding it stands where the state and
// the square layout put it, and a captured pawn walks back over the points it stood on to its
// yard spot.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/contest/BoardView.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/LudoPawnController.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/GameScene.h"
#include "rules/contest/SquareLayout.h"
#include "tests/support/TestApp.h"

namespace {

using rules::contest::PawnRef;

// Plays a table of four bots through the real game scene, once per variant in the suite below. The
// two controller pointers are borrowed from the app's instances, so they hold only after SetUp and
// only while app_ lives.
class BoardShow : public ::testing::TestWithParam<rules::contest::Variant> {
 protected:
  void SetUp() override {
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), 8);
    scenes::register_scenes(*app_);
    contest::GameManager::Of(*app_).SetUpBotsOnlyTable(GetParam(), 4, 8);
    app_->scenes().load_now(scenes::kGameScene);
    app_->tick(0.1);
    table_ = app_->instances().get<contest::LudoGameController>();
    gui_ = app_->instances().get<contest::GameGUIController>();
  }

  // Where the state puts every pawn that is not sliding, with its size; fails on the first
  // pawn elsewhere.
  void ExpectPawnsWhereTheStateSays() const {
    // The expected points are built from the rules state alone. They are turned for the local
    // seat's colour, because the board is drawn turned by the same amount.
    const rules::contest::GameState& state = table_->Play().state();
    const int turns = contest::BoardView::TurnsFor(state.seat(gui_->myIndex).colour);
    const auto& board = rules::contest::Board::instance();
    for (rules::contest::SquareId square = 0; square < rules::contest::Board::kSquares; ++square) {
      if (state.occupancy[square] == 0) continue;
      const auto standing = state.pawnsOn(square);
      const std::vector<PawnRef> pawns(standing.begin(), standing.end());
      const engine::Vec2 at = contest::BoardView::ToScreen(board.squares[square].position, turns);
      for (const rules::contest::PawnSpot& spot : rules::contest::SquareLayout::lay(pawns, gui_->myIndex)) {
        const contest::LudoPawnController& pawn = *table_->Pawn(spot.pawn);
        // A busy pawn may still be between two points while the state already has it on its target
        // square, so it is checked only once it has stopped.
        if (pawn.busy()) continue;
        // Pawns that share a square are set apart sideways and resized by the layout. Only x
        // therefore gets an offset, while y stays at the square's own height.
        ASSERT_NEAR(pawn.node().position().x, at.x + spot.dx, 0.01f) << spot.pawn.seat << "/" << spot.pawn.pawn;
        ASSERT_NEAR(pawn.node().position().y, at.y, 0.01f);
        ASSERT_NEAR(pawn.node().scale().x, spot.scale, 0.001f);
      }
    }
  }

  std::unique_ptr<engine::App> app_;
  contest::LudoGameController* table_ = nullptr;
  contest::GameGUIController* gui_ = nullptr;
};

TEST_P(BoardShow, PawnsStandWhereTheStateSaysAndCapturedOnesWalkHome) {
  int sharedSquares = 0;
  int walksHome = 0;
  std::vector<contest::LudoPawnController*> walking;
  // The bound of 100000 frames is 10000 virtual seconds. The check after the loop tells a game
  // that ended from one that ran into the bound.
  for (int frame = 0; frame < 100000 && !gui_->FinishWindowActive; ++frame) {
    app_->tick(0.1);
    if (!table_->moving()) {
      // An ASSERT inside the helper only returns from the helper; this wrapper also stops the test
      // at the first misplaced pawn.
      ASSERT_NO_FATAL_FAILURE(ExpectPawnsWhereTheStateSays());
    }
    const rules::contest::GameState& state = table_->Play().state();
    // This counts squares per frame, so one pair standing still for ten frames adds ten. Only a
    // total above zero matters.
    for (rules::contest::SquareId square = 0; square < rules::contest::Board::kSquares; ++square)
      sharedSquares += state.occupancy[square] >= 2 ? 1 : 0;
    for (int s = 0; s < 4; ++s)
      for (int p = 0; p < 4; ++p) {
        contest::LudoPawnController* pawn = table_->Pawn({s, p});
        // A captured pawn is in the yard for the state at once, while its node is still busy with
        // points left to walk back over. The search keeps a pawn that walks for many frames from
        // being listed twice.
        const bool backInYard = !state.pawn({s, p}).onBoard();
        if (backInYard && pawn->busy() && !pawn->pathTravelled.empty() &&
            std::find(walking.begin(), walking.end(), pawn) == walking.end())
          walking.push_back(pawn);
      }
    // When the walk ends, the pawn must be exactly on its yard spot with its path used up. It is
    // then dropped from the list, so a later capture of the same pawn counts again.
    std::erase_if(walking, [&](contest::LudoPawnController* pawn) {
      if (pawn->busy()) return false;
      EXPECT_EQ(pawn->node().position(), pawn->initPosition);
      EXPECT_TRUE(pawn->pathTravelled.empty());
      ++walksHome;
      return true;
    });
  }
  EXPECT_TRUE(gui_->FinishWindowActive);
  EXPECT_GT(sharedSquares, 0) << "some square held several pawns";
  EXPECT_GT(walksHome, 0) << "some pawn was captured";
}

INSTANTIATE_TEST_SUITE_P(ClassicAndMaster, BoardShow,
                         ::testing::Values(rules::contest::Variant::classic, rules::contest::Variant::master));

}  // namespace

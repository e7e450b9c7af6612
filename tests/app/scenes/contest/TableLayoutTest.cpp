// Every screen of the contest table as a player meets it, checked the way a player looks at it
// (text inside its box, nothing drawn over text, no placeholder picture), and drawn to PNG when
// LUDO_SCREENS_OUT names a folder.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/GameScene.h"
#include "tests/support/ContestTaps.h"
#include "tests/support/GeneratedPictures.h"
#include "tests/app/scenes/contest/ScreenCheck.h"
#include "tests/support/LayoutAudit.h"
#include "tests/support/TestApp.h"

namespace {

using rules::contest::Variant;

// A quick game against three computer seats that the local player, tapping its most advanced
// pawn, is the first to leave.
constexpr std::uint64_t kLocalWinsFirstSeed = 1;

// Gives each test its own app with a seeded table. Open() must run first, since every other helper
// works on app_. Game time moves only when a helper ticks the app, so a game goes exactly as its
// seed and the test's taps lead it.
class TableLayoutTest : public ::testing::Test {
 protected:
  // A computer table with the local player, or (`botsOnly`) one of bots alone.
  void Open(Variant variant, int seats, bool botsOnly, std::uint64_t seed = 21) {
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), seed);
    scenes::register_scenes(*app_);
    auto& session = contest::GameManager::Of(*app_);
    if (botsOnly) {
      session.SetUpBotsOnlyTable(variant, seats, seed);
    } else {
      session.SetUpComputerTable(variant, seats, seed);
    }
    // The session already holds its table when the scene loads, and the second of frames after it
    // lets the table settle before anything is checked.
    app_->scenes().load_now(scenes::kGameScene);
    Run(1.0);
  }
  void Run(double seconds) {
    // The step is added up in floating point, so the frame count can be one more than the division
    // suggests: Run(0.5) makes five frames, but ten times 0.1 stays just below 1.0 and Run(1.0)
    // makes eleven.
    for (double t = 0; t < seconds; t += 0.1) app_->tick(0.1);
  }
  // Plays on until `done` holds; false when the game ends first.
  bool PlayUntil(const std::function<bool()>& done) {
    // The cap of 200000 frames, 20000 seconds of game time, keeps a condition that never comes
    // true from hanging the test. The condition is tested before each tick, so one that already
    // holds costs no frame.
    for (int frame = 0; frame < 200000; ++frame) {
      if (done()) return true;
      app_->tick(0.1);
    }
    return false;
  }
  engine::Node& Node(const std::string& name) const {
    engine::Node* node = app_->find_anywhere(name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  void Tap(const std::string& name) {
    // The click runs inside a Scope of this app because the controllers' Instance() takes no app
    // to look them up in.
    engine::App::Scope scope(*app_);
    EXPECT_TRUE(Node(name).get_component<ui::Button>()->click()) << name;
    Run(0.5);
  }
  bool Shown(const std::string& name) const {
    // A node that does not exist counts as not shown, so EXPECT_FALSE(Shown(...)) accepts both a
    // hidden node and an absent one.
    const engine::Node* node = app_->find_anywhere(name);
    return node != nullptr && node->active_in_hierarchy();
  }
  contest::GameGUIController& Gui() const {
    engine::App::Scope scope(*app_);
    return *contest::GameGUIController::Instance();
  }
  const rules::contest::GameState& State() const {
    engine::App::Scope scope(*app_);
    return contest::LudoGameController::Instance()->Play().state();
  }
  void ExpectClean(const std::string& screen) const { contest_screens::expect_clean(*app_, pictures_, screen); }


  layout_audit::PictureExists pictures_ = testing_support::generated_pictures();
  std::unique_ptr<engine::App> app_;
};

// With two seats the table uses slots 0 and 2 and leaves the slots between them hidden.
TEST_F(TableLayoutTest, TwoSeatsFaceEachOther) {
  Open(Variant::classic, 2, false);
  EXPECT_TRUE(Shown("SeatSlot0"));
  EXPECT_TRUE(Shown("SeatSlot2")) << "the opponent sits at the top";
  EXPECT_FALSE(Shown("SeatSlot1"));
  EXPECT_FALSE(Shown("SeatSlot3"));
  EXPECT_EQ(Node("SeatSlot2").find("Name")->get_component<ui::Label>()->text, "CPU");
  ExpectClean("two seats");
}

TEST_F(TableLayoutTest, FourSeatsWithTheLocalDiceReady) {
  Open(Variant::classic, 4, false);
  for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Shown(fmt::format("SeatSlot{}", slot)));
  engine::Node& dice = *Node("SeatSlot0").find("Dice");
  EXPECT_TRUE(dice.find("Arrow")->active_self()) << "the local player is first to roll";
  EXPECT_FALSE(dice.find("Cover")->active_self());
  // An arrow marks the dice that may be rolled, while a cover lies over the dice of a seat that
  // has to wait.
  EXPECT_TRUE(Node("SeatSlot1").find("Dice")->find("Cover")->active_self());
  EXPECT_TRUE(Shown("Timer"));
  ExpectClean("four seats");
  Tap("ChatButton");
  EXPECT_TRUE(Shown("ChatWindow"));
  ExpectClean("quick chat");
  // Choosing a phrase both closes the window and puts the text into the local player's own bubble.
  Tap("Phrase4");
  EXPECT_FALSE(Shown("ChatWindow"));
  EXPECT_EQ(Node("SeatSlot0").find("BubbleText")->get_component<ui::Label>()->text, "Well played");
  ExpectClean("chat bubble");
}

// Bots alone need no taps, so ticking is enough to reach a pair.
TEST_F(TableLayoutTest, APairAndAHomeLockShow) {
  Open(Variant::master, 4, true);
  // The pair has to exist in the rules' state and be drawn on its pawn in the same frame. A pair
  // found once the end window is open does not count, because the window would be audited instead
  // of the board.
  const auto pairShown = [this] {
    for (int s = 0; s < 4; ++s)
      for (int p = 0; p < 4; ++p)
        if (State().pawn({s, p}).inPair() && Shown(fmt::format("Seat{}Pawn{}", s, p)) &&
            Node(fmt::format("Seat{}Pawn{}", s, p)).find("PawnTopMultiple")->active_self())
          return !Gui().FinishWindowActive;
    return false;
  };
  ASSERT_TRUE(PlayUntil(pairShown));
  bool lockShown = false;
  for (int s = 0; s < 4; ++s) {
    // Comparing with the state checks both directions: a locked seat shows its lock and an
    // unlocked one does not.
    EXPECT_EQ(Shown(fmt::format("HomeLock{}", s)), State().homeLocked(s)) << "seat " << s;
    lockShown = lockShown || State().homeLocked(s);
  }
  EXPECT_TRUE(lockShown) << "a seat that has not captured keeps its lock";
  ExpectClean("pair and home lock");
}

TEST_F(TableLayoutTest, TheEndWindowListsTheFinishingOrder) {
  Open(Variant::quick, 4, true);
  ASSERT_TRUE(PlayUntil([this] { return Gui().FinishWindowActive; }));
  Run(1.0);
  ASSERT_TRUE(Shown("GameFinishWindow"));
  const std::vector<int> order = State().finishing();
  ASSERT_EQ(order.size(), 4u);
  for (std::size_t place = 0; place < order.size(); ++place) {
    engine::Node& row = Node(fmt::format("Row{}", place));
    EXPECT_TRUE(row.active_self());
    // Places count from zero and the text from one, so Row0 reads "1. CPU".
    EXPECT_EQ(row.find("Name")->get_component<ui::Label>()->text, fmt::format("{}. CPU", place + 1));
  }
  EXPECT_TRUE(Node(fmt::format("SeatSlot{}", order.front())).find("Crown")->active_self());
  ExpectClean("end window");
}

TEST_F(TableLayoutTest, FinishingWhileOthersPlayOffersTips) {
  Open(Variant::quick, 4, false, kLocalWinsFirstSeed);
  ASSERT_TRUE(testing_support::play_contest_by_taps(*app_));
  Run(0.5);
  // Stops here if the seeded game comes out differently, since the tip button is only expected
  // when seat 0 has finished and the others have not.
  ASSERT_EQ(State().finishing(), std::vector<int>{0}) << "this seed no longer lets the local player finish first";
  ASSERT_TRUE(Shown("TipButton"));
  ExpectClean("finished first");
  Tap("TipButton");
  ASSERT_TRUE(Shown("TipPanel"));
  ExpectClean("tips");
}

}  // namespace

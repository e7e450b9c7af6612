// The contest table's flow through the real scene on the virtual clock: the local player's taps,
// and seats that leave the room while the game goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/contest/BoardView.h"
#include "app/contest/SeatColours.h"
#include "app/contest/StaticStrings.h"
#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/LudoPawnController.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/GameScene.h"
#include "tests/support/ContestTaps.h"
#include "tests/support/TestApp.h"

namespace {

// A die without chance: every draw is a six, so a yard pawn can come out on the first roll.
class SixesOnly final : public contest::TableDice {
 public:
  int draw() override { return 6; }
};

// Opens a computer table in the real scene and gives the tests short ways to reach its nodes and
// controllers. Open has to run first, since every helper works on the app it creates.
class TableFlow : public ::testing::Test {
 protected:
  void Open(int seats, const std::string& selectColor = "", rules::contest::Variant variant = rules::contest::Variant::classic,
            std::uint64_t seed = 3) {
    // The same seed goes to the app and to the table, so a test replays the same game on each run.
    app_ = testing_support::make_app(testing_support::fresh_folder_for_this_test(), seed);
    scenes::register_scenes(*app_);
    contest::GameManager& session = contest::GameManager::Of(*app_);
    session.SetUpComputerTable(variant, seats, seed);
    // The colour is chosen after the table is set up and before the scene loads, so it is already
    // in the session when the seats are laid out.
    session.selectColor = selectColor;
    app_->scenes().load_now(scenes::kGameScene);
    if (sixesOnly_) {
      // The table controller exists only once the scene is loaded, and no frame has been run by
      // the test yet, so the dice are swapped before the first tick. Calls made from outside a
      // tick are wrapped in the app's scope.
      engine::App::Scope scope(*app_);
      Table().SetDice(std::make_unique<SixesOnly>());
    }
    Run(0.5);
  }
  void Run(double seconds) {
    // The sum of tenths is not exact: Run(0.5) gives five frames, but Run(1.0) gives eleven,
    // because ten steps add up to just under 1.0. Tests should not count on an exact number of
    // frames.
    for (double t = 0; t < seconds; t += 0.1) app_->tick(0.1);
  }
  engine::Node& Node(const std::string& path) const {
    engine::Node* node = app_->find_anywhere(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  // Returns what the button's click reports, so a test can tell a tap that was taken from one that
  // was refused.
  bool Tap(engine::Node& node) {
    engine::App::Scope scope(*app_);
    return node.get_component<ui::Button>()->click();
  }
  contest::LudoGameController& Table() const { return *app_->instances().get<contest::LudoGameController>(); }
  contest::GameGUIController& Gui() const { return *app_->instances().get<contest::GameGUIController>(); }
  const rules::contest::GameState& State() const { return Table().Play().state(); }
  void Disconnect(const std::string& id) {
    engine::App::Scope scope(*app_);
    Gui().PlayerLeftRoom(id);
  }

  engine::Color Paint(const std::string& path) const { return Node(path).get_component<ui::Sprite>()->color; }
  std::vector<std::string>& Played() const { return headless::audio(*app_).played; }

  bool sixesOnly_ = true;  // the local player rolls only sixes; otherwise the app's generator
  std::unique_ptr<engine::App> app_;
};

TEST_F(TableFlow, TheLocalPlayerRollsAndMovesWithTaps) {
  Open(4);
  engine::Node& dice = *Node("SeatSlot0").find("Dice");
  engine::Node& pawn = Node("Seat0Pawn2");
  EXPECT_FALSE(Tap(pawn)) << "nothing to move before the roll";
  ASSERT_TRUE(Tap(dice));
  // No frame has run since the tap, so the arrow has to go out within the click itself.
  EXPECT_FALSE(dice.find("Arrow")->active_self());
  Run(1.0);
  for (int p = 0; p < 4; ++p)
    EXPECT_TRUE(Node("Seat0Pawn" + std::to_string(p)).find("Highlight")->active_self()) << "a six opens every yard pawn";
  ASSERT_TRUE(Tap(pawn));
  Run(1.0);
  // Positions count along the seat's own path, so 0 is the start square for every colour. Pawn 2
  // is the one that was tapped.
  EXPECT_EQ(State().pawn({0, 2}).position, 0);
  const auto& board = rules::contest::Board::instance();
  // The seat's position 0 is first turned into a square of the shared board and then into a screen
  // point, rotated for the local colour.
  const engine::Vec2 start = contest::BoardView::ToScreen(board.squares[board.squareAt(State().seat(0).colour, 0)].position,
                                                          contest::BoardView::TurnsFor(State().seat(0).colour));
  EXPECT_EQ(pawn.position(), start) << "the pawn stands alone on its start square";
  EXPECT_EQ(State().turn, 0) << "a six rolls again";
  EXPECT_TRUE(dice.find("Arrow")->active_self());
  EXPECT_EQ(pawn.get_component<contest::LudoPawnController>()->pathTravelled.size(), 1u) << "its yard spot";
}

TEST_F(TableFlow, TheSeatToPlayLeavingPassesTheTurnAtOnce) {
  Open(4);
  {
    engine::App::Scope scope(*app_);
    // Skipping the local player's turn hands it to seat 1, the bot that leaves next.
    Gui().SendSkipedTurn();
  }
  Run(0.1);
  ASSERT_EQ(Gui().currentPlayerIndex, 1);
  Disconnect("CPU_BOT_1");
  // No frame runs between the leaving and this check, so the turn has to pass inside the call and
  // not on a later tick.
  EXPECT_EQ(Gui().currentPlayerIndex, 2);
  EXPECT_TRUE(Node("SeatSlot1").find("Left")->active_self());
  EXPECT_FALSE(State().seat(1).playing());
  EXPECT_EQ(Gui().ActivePlayersInRoom, 3);
  // An id that belongs to no seat must not lower the count of active players.
  Disconnect("nobody at this table");
  EXPECT_EQ(Gui().ActivePlayersInRoom, 3);
  EXPECT_FALSE(Gui().FinishWindowActive);
}

TEST_F(TableFlow, TheLastOpponentLeavingEndsTheGameForTheLocalPlayer) {
  Open(2);
  Disconnect("CPU_BOT_1");
  Run(0.5);
  EXPECT_TRUE(Gui().FinishWindowActive);
  // With one seat left the game is over, and the local seat is ranked first without having brought
  // its pawns home.
  EXPECT_EQ(State().finishing().front(), 0);
  EXPECT_EQ(Node("Row0").find("Name")->get_component<ui::Label>()->text, "1. You");
  EXPECT_TRUE(Node("Row0").find("Mine")->active_self());
}

using contest::SeatColour;

// A quick game in which the local player, rolling from the app's generator and always moving its
// most advanced pawn, is the first to bring a pawn home.
constexpr std::uint64_t kLocalWinsFirstSeed = 1;

// One row of the suite below: the colour name stored in the session, and the colour expected at
// each slot.
struct ColourChoice {
  const char* selectColor;
  std::array<SeatColour, 4> slots;  // slot 0 at the bottom, then with the turn
};

class ChosenColour : public TableFlow, public ::testing::WithParamInterface<ColourChoice> {};

// With four seats the seat index is also the slot index. The pawn, the yard and the dice
// background must agree on the paint for each seat.
TEST_P(ChosenColour, TheLocalSeatPlaysItAndTheOthersFollowRoundTheBoard) {
  Open(4, GetParam().selectColor);
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    const engine::Color paint = contest::SeatColours::Paint(GetParam().slots[static_cast<std::size_t>(seat)]);
    EXPECT_EQ(Paint("Seat" + std::to_string(seat) + "Pawn0"), paint);
    // Yards are named by colour number and not by seat, so the number is read from the state.
    EXPECT_EQ(Paint("Yard" + std::to_string(State().seat(seat).colour)), paint);
    engine::Node* dice = Node("SeatSlot" + std::to_string(seat)).find("Dice");
    EXPECT_EQ(dice->find("Background")->get_component<ui::Sprite>()->color, paint);
  }
}

constexpr auto kRed = SeatColour::red;
constexpr auto kBlue = SeatColour::irisBlue;
constexpr auto kYellow = SeatColour::yellow;
constexpr auto kGreen = SeatColour::green;

// Each row is the ring red, blue, yellow, green, entered at the chosen colour: "Blue" gives blue,
// yellow, green, red. The names differ in case on purpose of coverage, and the unknown "purple"
// gives the same seats as red.
INSTANTIATE_TEST_SUITE_P(EveryChoice, ChosenColour,
                         ::testing::Values(ColourChoice{"red", {kRed, kBlue, kYellow, kGreen}},
                                           ColourChoice{"Blue", {kBlue, kYellow, kGreen, kRed}},
                                           ColourChoice{"yellow", {kYellow, kGreen, kRed, kBlue}},
                                           ColourChoice{"Green", {kGreen, kRed, kBlue, kYellow}},
                                           ColourChoice{"purple", {kRed, kBlue, kYellow, kGreen}}),
                         [](const auto& choice) { return std::string(choice.param.selectColor); });

TEST_F(TableFlow, TwoSeatsSitOnTheDiagonalInTheirSlotsColours) {
  Open(2, "yellow");
  EXPECT_EQ(Paint("Seat0Pawn0"), contest::SeatColours::Paint(kYellow));
  // From yellow the ring runs yellow, green, red, blue, so slot 2, across the board, is red.
  EXPECT_EQ(Paint("Seat1Pawn0"), contest::SeatColours::Paint(kRed)) << "the opponent sits at slot 2";
  EXPECT_TRUE(Node("SeatSlot2").active_self());
  EXPECT_FALSE(Node("SeatSlot1").active_self());
  EXPECT_FALSE(Node("SeatSlot3").active_self());
}

TEST_F(TableFlow, TurnsAndTheWinnerAreHeard) {
  Open(4);
  // The frames run by Open already contain the start of the local turn, which must be heard once
  // and not on every frame.
  EXPECT_EQ(std::count(Played().begin(), Played().end(), contest::GameGUIController::kMyTurnSound), 1);
  {
    engine::App::Scope scope(*app_);
    Gui().SendSkipedTurn();
  }
  Run(0.1);
  EXPECT_EQ(Played().back(), contest::GameGUIController::kOppoTurnSound) << "a bot's turn";
  // Seat 2 does not hold the turn, so its leaving starts no new turn and the leaving sound stays
  // the last one played.
  Disconnect("CPU_BOT_2");
  EXPECT_EQ(Played().back(), contest::GameGUIController::kLeftSound);
}

TEST_F(TableFlow, FinishingFirstWhileOthersPlayShowsTheWindowWithTipsAndShares) {
  // Cleared before Open, which reads it to decide whether to replace the dice.
  sixesOnly_ = false;
  Open(4, "", rules::contest::Variant::quick, kLocalWinsFirstSeed);
  ASSERT_TRUE(testing_support::play_contest_by_taps(*app_));
  // Exactly one seat has finished, so the game is still going on for the other three. The checks
  // below depend on that.
  ASSERT_EQ(State().finishing(), std::vector<int>{0}) << "this seed no longer lets the local player finish first";
  EXPECT_EQ(Gui().position, "1");
  EXPECT_EQ(std::count(Played().begin(), Played().end(), contest::GameGUIController::kWinSound), 1);
  EXPECT_TRUE(Node("Row0").active_self());
  EXPECT_FALSE(Node("Row1").active_self()) << "only finished seats have a row";
  EXPECT_FALSE(Node("SeatSlot1").find("Position")->active_self()) << "no place for a seat still playing";
  engine::Node& tip = Node("TipButton");
  EXPECT_TRUE(tip.active_self()) << "three seats still play";
  EXPECT_FALSE(Node("TipPanel").active_self());
  // The same button opens the panel and closes it again.
  ASSERT_TRUE(Tap(tip));
  EXPECT_TRUE(Node("TipPanel").active_self());
  ASSERT_TRUE(Tap(tip));
  EXPECT_FALSE(Node("TipPanel").active_self());
  EXPECT_EQ(Node("Prize1").get_component<ui::Label>()->text, "0.00");
  ASSERT_TRUE(Tap(Node("ShareScore")));
  ASSERT_TRUE(Tap(Node("Invite")));
  const auto& shared = headless::android(*app_).shared;
  ASSERT_EQ(shared.size(), 2u);
  // A find result of 0 means that the shared text begins with the phrase. The order of the two
  // entries follows the order of the taps.
  EXPECT_EQ(shared[0].text.find(contest::StaticStrings::ShareScreenShotText), 0u);
  EXPECT_EQ(shared[1].text.find(contest::StaticStrings::facebookShareLinkTitle), 0u);
  for (const auto& share : shared) EXPECT_NE(share.text.find(contest::StaticStrings::StoreLink()), std::string::npos);
}

}  // namespace

namespace {

// The three ways off the table.
struct LeavePath {
  const char* name;
  // A pointer to the controller's method lets one test body walk all the paths.
  void (contest::GameGUIController::*leave)(bool);
  bool backToMenu;
  const char* position;  // the place posted
  bool logsOut;
};

class LeavingTheTable : public TableFlow, public ::testing::WithParamInterface<LeavePath> {};

TEST_P(LeavingTheTable, LeavesAsItsPathSays) {
  const LeavePath path = GetParam();
  Open(4);
  {
    engine::App::Scope scope(*app_);
    (Gui().*path.leave)(false);
    // Read before any further frame runs, because two of the three paths go on to the menu scene,
    // where the table's controllers are no longer the ones to ask.
    EXPECT_EQ(Gui().position, path.position);
    EXPECT_FALSE(State().seat(0).playing()) << "the local seat left the table";
  }
  Run(0.3);
  // Comparing two truth values covers both outcomes: the menu must be active for the paths that
  // lead there and must not be for the other.
  EXPECT_EQ(app_->scenes().active() == "MenuScene", path.backToMenu);
  // The second argument is the default when nothing is stored. A path back to the menu raises the
  // count from 1 to 2, and the other leaves it at 1.
  EXPECT_EQ(app_->prefs().get_int("GamesPlayed", 1), path.backToMenu ? 2 : 1);
  auto& session = contest::GameManager::Of(*app_);
  EXPECT_EQ(session.eventCounter.LogOut, path.logsOut);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, LeavingTheTable,
                         ::testing::Values(LeavePath{"LeaveGame", &contest::GameGUIController::LeaveGame, true, "4", false},
                                           LeavePath{"LeaveGame1", &contest::GameGUIController::LeaveGame1, true, "", false},
                                           LeavePath{"LeaveGame2", &contest::GameGUIController::LeaveGame2, false, "", true}),
                         [](const auto& path) { return std::string(path.param.name); });

TEST_F(TableFlow, AFinishedPlayerLeavingSeesTheEndWindowFirst) {
  Open(4);
  {
    engine::App::Scope scope(*app_);
    // The flag is set by hand, which spares playing a whole game to reach this case.
    Gui().iFinished = true;
    Gui().LeaveGame(false);
  }
  Run(0.3);
  // Leaving only opens the end window here: the scene stays and the game is not yet counted as
  // played.
  EXPECT_EQ(app_->scenes().active(), "GameScene");
  EXPECT_TRUE(Gui().FinishWindowActive);
  EXPECT_EQ(app_->prefs().get_int("GamesPlayed", 1), 1);
}

}  // namespace

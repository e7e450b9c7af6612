/*
 * Follows pawns over the board: a capture, a stack of pawns on one square, their scale in the yard
 * and a tap on the wrong square. Tests place pawns directly by route index, then let a scripted
 * roll play or change a square by hand, and pass time in steps that match the animations. They
 * compare the rule state, the controllers' lists and the nodes on screen, since the nodes reach
 * their places later than the lists.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/platform/ui/ParticleEffect.h"
#include "tests/app/socket/table/TableFixture.h"

namespace table_testing {
namespace {

using offlineplay::WIFI;

// The two indices belong to different routes: the mover's is where it stands before the roll, the
// victim's is where the mover will arrive.
struct Placement {
  std::uint32_t mover = 0;   // seat 0's index before the roll
  std::uint32_t victim = 0;  // seat 1's index on the square seat 0 lands on
};

// A seat-0 index from which `roll` lands on a plain square that seat 1's ring also passes.
Placement capture_placement(const rules::socket::GameState& state, int roll) {
  const auto& board = state.board();
  const rules::socket::SeatState& a = state.seat(0);
  const rules::socket::SeatState& b = state.seat(1);
  // Starts past index 0 and keeps the landing square clear of the last six of the route. With a
  // roll of 3, the first try is index 1, landing on 4.
  for (std::uint32_t i = 1; i + static_cast<std::uint32_t>(roll) < a.routeSize - 6; ++i) {
    const rules::socket::SquareId target = a.route[i + static_cast<std::uint32_t>(roll)];
    if (board.squares[target].isStar) continue;
    for (std::uint32_t j = 1; j < b.routeSize - 6; ++j)
      if (b.route[j] == target) return {i, j};
  }
  // This marks the test as failed without stopping it; the caller then gets index 0 for both
  // pawns.
  ADD_FAILURE() << "no square shared by both routes";
  return {};
}

struct MovesTest : TableTest {};

TEST_F(MovesTest, LandingOnALonePawnCapturesItAndSendsItBackToItsYard) {
  Open({.mode = WIFI::offline, .seats = 2, .firstSeat = 0, .faces = {3}});
  const Placement at = capture_placement(table().state(), 3);
  ASSERT_TRUE(table().Play().PlacePawn(0, 0, at.mover));
  ASSERT_TRUE(table().Play().PlacePawn(1, 2, at.victim));
  auto& victim = pawn(1, 2);
  // Taken before the roll, while the victim still stands there; afterwards the same lookup would
  // follow the victim to its yard.
  auto& target = square_of(1, 2);
  // In auto mode the seat rolls and moves without taps.
  seat(0).AutoModeToggle->set_is_on(true);
  RollFinished(0);
  const int before = vibrations();
  // A wait of 0.5 s, three steps of 0.2 s and 0.1 s of margin make 1.2 s, enough for the walk and
  // the capture at its end.
  Tick(0.5 + 3 * 0.2 + 0.1);
  EXPECT_EQ(played("token_walk"), 3);
  EXPECT_EQ(played("token_cut"), 1);
  EXPECT_GE(vibrations() - before, 2) << "the capture mark and the cut both vibrate";
  EXPECT_TRUE(seat(0).isCaptureToken());
  EXPECT_EQ(seat(0).captured_opponent(), 1);
  EXPECT_EQ(seat(1).captured_mine(), 1);
  EXPECT_EQ(seat(1).PawnsStatic().back(), &victim);
  EXPECT_TRUE(seat(1).PawnsMoved().empty());
  ASSERT_EQ(target.Pawns.size(), 1u);
  EXPECT_EQ(target.Pawns.front(), &pawn(0, 0));
  EXPECT_TRUE(pawn(0, 0).particle_caputre_instance->node().active_self());
  EXPECT_EQ(table().TurnId(), 0) << "the capturer rolls again";
  EXPECT_TRUE(seat(0).isCheckInit());
  // The lists already count the victim among the yard pawns; its node gets another 0.3 s to arrive
  // there.
  Tick(0.3);
  EXPECT_EQ(victim.node().position(), victim.initPosition);
  EXPECT_EQ(victim.node().scale(), victim.tokenScale_init);
  EXPECT_EQ(victim.currentPath, 0);
  Tick(3);
  EXPECT_FALSE(pawn(0, 0).particle_caputre_instance->node().active_self());
}

// Three pawns on a square stack, each arrival a step above the one before and drawn over it,
// with their count on a badge; when one leaves, the two left stand side by side.
TEST_F(MovesTest, PawnsSharingASquareStackWithTheirCountAndStandApartWhenOneLeaves) {
  Open({.mode = WIFI::offline, .seats = 2, .seed = 1});
  for (int p = 0; p < 3; ++p) ASSERT_TRUE(table().Play().PlacePawn(0, p, 5));
  auto& square = square_of(0, 0);
  ASSERT_EQ(square.Pawns.size(), 3u);
  // Longer than the 0.2 s by which a square delays its layout, so the stack is in place.
  Tick(0.3);
  const engine::Vec2 centre = square.node().position();
  EXPECT_EQ(square.shownCount(), 3);
  for (std::size_t p = 1; p < 3; ++p) {
    const engine::Node& below = square.Pawns[p - 1]->node();
    const engine::Node& above = square.Pawns[p]->node();
    EXPECT_GT(above.position().y, below.position().y) << p;
    EXPECT_GT(above.depth(), below.depth()) << p;
  }
  EXPECT_NEAR(square.Pawns[1]->node().position().y, centre.y, 0.01) << "the stack stands on the square's middle";
  square.Leave(&pawn(0, 1));
  // Leave() takes the pawn off the square and CheckPawns() asks for a new layout. At 0.1 s the
  // badge still says 3; by 0.3 s it is gone and the two pawns stand 10 to the left and right of
  // the centre.
  square.CheckPawns();
  Tick(0.1);
  EXPECT_EQ(square.shownCount(), 3) << "the layout waits 0.2 s";
  Tick(0.2);
  EXPECT_EQ(square.shownCount(), 0);
  EXPECT_FLOAT_EQ(pawn(0, 0).node().position().x, centre.x - 10);
  EXPECT_FLOAT_EQ(pawn(0, 2).node().position().x, centre.x + 10);
  EXPECT_FLOAT_EQ(pawn(0, 2).node().position().y, centre.y);
}

// Yard pawns keep their shape: the four-seat board enlarges them evenly, the six-seat board not at all.
TEST_F(MovesTest, YardPawnsAreScaledEvenlyOnEachBoard) {
  for (const auto& [seats, scale] : {std::pair{2, 1.06f}, std::pair{4, 1.06f}, std::pair{6, 1.0f}}) {
    Open({.mode = WIFI::offline, .seats = seats});
    for (int s = 0; s < seats; ++s) EXPECT_EQ(pawn(s, 0).node().scale(), (engine::Vec2{scale, scale})) << seats << " seats";
  }
}

TEST_F(MovesTest, ATapOnASquareOfAnotherSeatMovesNothing) {
  Open({.mode = WIFI::offline, .seats = 2, .firstSeat = 0, .faces = {2}});
  ASSERT_TRUE(table().Play().PlacePawn(0, 0, 4));
  ASSERT_TRUE(table().Play().PlacePawn(0, 1, 8));
  ASSERT_TRUE(table().Play().PlacePawn(1, 0, 4));
  // Rolled by hand with auto mode off. Both pawns, on 4 and 8, can move by 2, so the game has to
  // wait for a choice.
  dice(0).Dice_Roll();
  RollFinished(0);
  Tick(0.55);
  EXPECT_TRUE(pawn(0, 0).highlighted());
  EXPECT_TRUE(pawn(0, 1).highlighted());
  auto& other = square_of(1, 0);
  other.OnClick();
  EXPECT_EQ(table().state().pawn(1, 0).index, 4u);
  EXPECT_EQ(table().state().phase, rules::socket::Phase::awaitingMove);
  // A tap on a square of the seat's own pawn makes the choice: the highlights go out at once, and
  // two steps of 0.2 s take the pawn from 8 to 10 within the 0.5 s below.
  square_of(0, 1).OnClick();
  EXPECT_FALSE(pawn(0, 0).highlighted());
  Tick(0.5);
  EXPECT_EQ(pawn(0, 1).currentPath, 10);
}

}  // namespace
}  // namespace table_testing

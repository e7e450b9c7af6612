// The arrow variant: arrows carry a pawn that ends its walk on their start square.
#include <gtest/gtest.h>

#include "TableSetup.h"

namespace rules::socket::test {
namespace {

// On every route the shared arrow of length 2 is passed at index 2.
constexpr std::uint32_t kSharedArrow = 2;

// The helpers translate between seats: at names a square by one seat's route index, and indexOf
// finds that square on another seat's route, because place counts along the pawn's own route.
class ArrowTable : public ::testing::Test {
 protected:
  GameState state = newGame(Variant::arrow, 4);
  SquareId at(int seat, std::uint32_t index) const { return state.seatPosition(seat).route[index]; }
  std::uint32_t indexOf(int seat, SquareId square) const {
    return static_cast<std::uint32_t>(routeIndexOf(state, seat, square));
  }
};

// From index 0 a 2 ends on index 2, and the arrow adds two steps, to index 4. The turn stays
// although no six was rolled, so the extra roll comes from the arrow.
TEST_F(ArrowTable, EndingOnAnArrowCarriesThePawnOnAndGivesAnotherRoll) {
  for (int seat = 0; seat < 4; ++seat) {
    GameState s = newGame(Variant::arrow, 4, seat);
    place(s, seat, 0, 0);
    const auto out = rollAndWalk(s, 2, 0);
    ASSERT_TRUE(out.events.arrow) << seat;
    EXPECT_EQ(out.events.arrow->steps, 2);
    EXPECT_EQ(out.events.arrow->from, s.seatPosition(seat).route[kSharedArrow]);
    EXPECT_EQ(out.events.arrow->to, s.seatPosition(seat).route[kSharedArrow + 2]);
    EXPECT_EQ(out.events.toIndex, kSharedArrow + 2);
    EXPECT_EQ(out.state.pawn(seat, 0).square, out.events.arrow->to);
    EXPECT_TRUE(out.events.extraTurn);
    EXPECT_EQ(out.state.turn, seat);
  }
}

TEST_F(ArrowTable, ALengthThreeArrowCarriesOnlyTheSeatItBelongsTo) {
  for (int owner = 0; owner < 4; ++owner) {
    const SquareId arrow = state.seatPosition(owner).arrowPath;
    for (int seat = 0; seat < 4; ++seat) {
      GameState s = newGame(Variant::arrow, 4, seat);
      const std::uint32_t index = indexOf(seat, arrow);
      // The pawn waits three steps short of the arrow, so a 3 ends exactly on it. The index is
      // unsigned and must be at least 3, or the subtraction would wrap.
      place(s, seat, 0, index - 3);
      const auto out = rollAndWalk(s, 3, 0);
      EXPECT_EQ(out.events.arrow.has_value(), seat == owner) << owner << " " << seat;
      EXPECT_EQ(out.events.toIndex, seat == owner ? index + 3 : index);
      EXPECT_EQ(out.events.extraTurn, seat == owner);
    }
  }
}

// Index 1 plus 3 is 4, the very square the arrow leads to, so the turn passing to seat 1 also
// shows that no ride took place.
TEST_F(ArrowTable, PassingOverAnArrowDoesNothing) {
  place(state, 0, 0, 1);
  const auto out = rollAndWalk(state, 3, 0);
  EXPECT_FALSE(out.events.arrow);
  EXPECT_EQ(out.events.toIndex, 4u);
  EXPECT_EQ(out.state.turn, 1);
}

// Pawns of seats 1 and 2 wait at indexes 4 and 2 of seat 0's route. Only the one at 4, where the
// ride ends, is captured.
TEST_F(ArrowTable, LandingRulesApplyAtTheArrowsEnd) {
  place(state, 0, 0, 0);
  place(state, 1, 2, indexOf(1, at(0, kSharedArrow + 2)));
  place(state, 2, 2, indexOf(2, at(0, kSharedArrow)));  // alone on the arrow's start: safe
  const auto out = rollAndWalk(state, 2, 0);
  ASSERT_TRUE(out.events.captured);
  EXPECT_EQ(*out.events.captured, (PawnRef{1, 2}));
  EXPECT_EQ(out.state.pawn(2, 2).place, PawnPlace::board);
}

TEST(ArrowsOutsideTheVariant, DoNotCarryAnybody) {
  for (Variant variant : {Variant::classic, Variant::quick}) {
    GameState state = newGame(variant, 4);
    place(state, 0, 0, 0);
    const auto out = rollAndWalk(state, 2, 0);
    EXPECT_FALSE(out.events.arrow);
    EXPECT_EQ(out.events.toIndex, kSharedArrow);
  }
}

}  // namespace
}  // namespace rules::socket::test

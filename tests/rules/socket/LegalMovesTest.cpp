// Golden counts of legal moves for a table of positions and dice, and refused input.
#include <gtest/gtest.h>

#include <array>

#include "TableSetup.h"

namespace rules::socket::test {
namespace {

// Index 0 is the start square on the board, so the yard needs a value outside the route. It must
// be filtered out before the cast to an unsigned index.
constexpr int kYard = -1;

// One row of the table. expectedMoves counts taps rather than pawns, so own pawns sharing a square
// add one move between them, while each pawn in the yard adds its own exit on a six.
struct Position {
  const char* name;
  Variant variant;
  int seats;
  std::array<int, 4> pawns;  // route index of seat 0's pawns, kYard for the yard
  bool captureMark;
  int die;
  int expectedMoves;
};

// GoogleTest finds this overload by argument lookup and prints the row's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const Position& position, std::ostream* out) { *out << position.name; }

class GoldenCounts : public ::testing::TestWithParam<Position> {};

// Builds the position through the same placement checks as a game, rolls the given die and
// compares the size of the move list. The mark is set before the roll because the roll is what
// decides whether a quick pawn at the ring's end gets another lap or the way home.
TEST_P(GoldenCounts, MatchTheNumberOfLegalMoves) {
  const Position& c = GetParam();
  GameState state = newGame(c.variant, c.seats);
  state.seat(0).captureMark = c.captureMark;
  const std::uint32_t ring = state.seatPosition(0).ringPart();
  for (int p = 0; p < 4; ++p) {
    if (c.pawns[static_cast<std::size_t>(p)] == kYard) continue;
    const auto index = static_cast<std::uint32_t>(c.pawns[static_cast<std::size_t>(p)]);
    // A quick route stops at the ring until the home stretch is open, so an index from 51 up on
    // the four-seat board is accepted here only with the flag set. Pawns at 54 and 55 get it,
    // pawns at 49 and 50 do not.
    place(state, 0, p, index, 0, c.variant == Variant::quick && index >= ring);
  }
  const auto roll = rolled(state, c.die);
  const MoveList moves = Rules::legalMoves(roll.state);
  EXPECT_EQ(moves.size(), c.expectedMoves);
  // With no legal move the roll itself passes the turn on, so a count of zero and a handed-back
  // turn must come together.
  EXPECT_EQ(roll.events.handedBack, c.expectedMoves == 0);
  // apply works on a copy, so each listed move is tried against the same open roll.
  for (const Move& move : moves) EXPECT_TRUE(Rules::apply(roll.state, move).ok());
}

// A classic route ends at index 56 on four seats and at 82 on five or six. HomeStretchFour: 53 + 4
// = 57 is too far, while 52, 51 and 50 reach 56, 55 and 54, which makes three moves.
// SharedSquareAndOneMoreSix: one tap for both pawns on 10, one for the pawn on 20 and one exit,
// again three. QuickRingEndGrows: without the mark 50 + 6 = 56 lies in a second lap, so both board
// pawns move and two more may leave the yard.
INSTANTIATE_TEST_SUITE_P(
    Table, GoldenCounts,
    ::testing::Values(
        Position{"AllInYardSix", Variant::classic, 4, {kYard, kYard, kYard, kYard}, false, 6, 4},
        Position{"AllInYardFive", Variant::classic, 4, {kYard, kYard, kYard, kYard}, false, 5, 0},
        Position{"OneOutSix", Variant::classic, 4, {0, kYard, kYard, kYard}, false, 6, 4},
        Position{"OneOutThree", Variant::classic, 4, {0, kYard, kYard, kYard}, false, 3, 1},
        Position{"OneOutFive", Variant::classic, 4, {0, kYard, kYard, kYard}, false, 5, 1},
        Position{"SharedSquareIsOneTap", Variant::classic, 4, {10, 10, kYard, kYard}, false, 2, 1},
        Position{"SharedSquareAndOneMoreSix", Variant::classic, 4, {10, 10, 20, kYard}, false, 6, 3},
        Position{"BlockedNearHomeSix", Variant::classic, 4, {55, kYard, kYard, kYard}, false, 6, 3},
        Position{"ExactOne", Variant::classic, 4, {55, kYard, kYard, kYard}, false, 1, 1},
        Position{"OneOfTwoNearHome", Variant::classic, 4, {55, 54, 56, kYard}, false, 2, 1},
        Position{"FourSpread", Variant::classic, 4, {5, 15, 25, 35}, false, 4, 4},
        Position{"HomeStretchFour", Variant::classic, 4, {53, 52, 51, 50}, false, 4, 3},
        Position{"AllBlocked", Variant::classic, 4, {53, 54, 55, 56}, false, 4, 0},
        Position{"ArrowSameAsClassic", Variant::arrow, 4, {53, 52, 51, 50}, false, 4, 3},
        Position{"SixSeatNearHomeTwo", Variant::classic, 6, {80, kYard, kYard, kYard}, false, 2, 1},
        Position{"SixSeatExactThree", Variant::classic, 6, {79, kYard, kYard, kYard}, false, 3, 1},
        Position{"SixSeatPastThree", Variant::classic, 6, {80, kYard, kYard, kYard}, false, 3, 0},
        Position{"SixSeatSix", Variant::classic, 5, {80, 40, kYard, kYard}, false, 6, 3},
        Position{"QuickRingEndGrows", Variant::quick, 4, {50, 49, kYard, kYard}, false, 6, 4},
        Position{"QuickHomeExact", Variant::quick, 4, {54, 55, kYard, kYard}, true, 2, 1},
        Position{"QuickHomeBlocked", Variant::quick, 4, {54, 55, kYard, kYard}, true, 3, 0},
        Position{"SixSeatQuickRingEnd", Variant::quick, 6, {76, 70, kYard, kYard}, false, 6, 4},
        Position{"SixSeatQuickHomeExact", Variant::quick, 5, {80, 81, kYard, kYard}, true, 2, 1},
        Position{"SixSeatArrowNearHome", Variant::arrow, 6, {78, 81, kYard, kYard}, false, 4, 1}),
    [](const auto& test) { return std::string(test.param.name); });

class RefusedInput : public ::testing::Test {
 protected:
  GameState state = newGame(Variant::classic, 4);

  // An in-place step that fails must leave the state exactly as it was.
  template <class Step>
  void expectRefused(Step step) {
    const GameState before = state;
    const auto result = step(state);
    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.error().empty());
    EXPECT_EQ(state, before);
  }
};

// The third argument is the seat that begins and counts from 0, so on a table of four the value 4
// is already one too far.
TEST_F(RefusedInput, TablesOutsideTwoToSixSeatsOrWithoutTheFirstSeat) {
  EXPECT_FALSE(GameState::create(Variant::classic, 1, 0).ok());
  EXPECT_FALSE(GameState::create(Variant::classic, 7, 0).ok());
  EXPECT_FALSE(GameState::create(Variant::quick, 4, 4).ok());
  EXPECT_FALSE(GameState::create(Variant::arrow, 3, -1).ok());
  EXPECT_FALSE(variantFromInt(3));
  EXPECT_EQ(variantFromInt(2), Variant::arrow);
}

TEST_F(RefusedInput, RollsOutsideOneToSixOrWhileAMoveIsAwaited) {
  expectRefused([](GameState& s) { return Rules::rollInPlace(s, 0); });
  expectRefused([](GameState& s) { return Rules::rollInPlace(s, 7); });
  state = rolled(state, 6).state;
  expectRefused([](GameState& s) { return Rules::rollInPlace(s, 3); });
  Random random(1);
  expectRefused([&](GameState& s) { return Rules::rollInPlace(s, random); });
}

TEST_F(RefusedInput, MovesThatAreNotOpen) {
  expectRefused([](GameState& s) { return Rules::applyInPlace(s, leave(0, 0)); });  // no roll yet
  place(state, 0, 1, 53);
  place(state, 0, 2, 20);
  place(state, 0, 3, 20);
  state = rolled(state, 6).state;
  // With pawn 0 in the yard, pawn 1 on 53, pawns 2 and 3 on 20 and a six open, these fail in turn
  // for: a seat not on turn, a seat number that would become 0 if cut to eight bits, three pawn
  // numbers out of range, walking from the yard, leaving it twice, 53 + 6 = 59 past the end, and
  // pawn 3 sharing a square that pawn 2 reached first.
  const Move refused[] = {leave(1, 0), leave(256, 0), walk(0, 4), walk(0, -1), walk(0, 256),
                          walk(0, 0), leave(0, 1), walk(0, 1), walk(0, 3)};
  for (const Move& move : refused)
    expectRefused([&](GameState& s) { return Rules::applyInPlace(s, move); });
  state = rolled(newGame(Variant::classic, 4), 6).state;
  expectRefused([](GameState& s) { return s.placePawn(0, 0, 10); });  // while a move is awaited
}

TEST_F(RefusedInput, LeavingTheYardOnlyOnASix) {
  // Gives the five a legal move. Without a pawn on the board the turn would be handed back, and
  // the exit would be refused for want of an open roll instead of for the die.
  place(state, 0, 1, 10);
  state = rolled(state, 5).state;
  expectRefused([](GameState& s) { return Rules::applyInPlace(s, leave(0, 0)); });
}

TEST_F(RefusedInput, PlacementsOffTheRouteOrOutsideTheTable) {
  expectRefused([](GameState& s) { return s.placePawn(0, 0, 57); });
  // The last argument asks for an extra lap, which a classic route does not have, although index
  // 10 itself is valid.
  expectRefused([](GameState& s) { return s.placePawn(0, 0, 10, 1); });
  expectRefused([](GameState& s) { return s.placePawn(4, 0, 10); });
  expectRefused([](GameState& s) { return s.placePawn(0, 4, 10); });
}

TEST_F(RefusedInput, PlacementsThatWouldHaveWonTheGame) {
  for (int p = 0; p < 3; ++p) place(state, 0, p, 56);
  // Three pawns may be placed at home, but the fourth would create a finished game that no move
  // had ended.
  expectRefused([](GameState& s) { return s.placePawn(0, 3, 56); });
  place(state, 0, 3, 55);  // one short is still a game
  EXPECT_EQ(state.seat(0).board.size(), 1);

  state = newGame(Variant::quick, 4);
  // In the quick variant a single pawn at home already wins, so even the first placement on 56 is
  // refused; 55 is still accepted.
  expectRefused([](GameState& s) { return s.placePawn(1, 0, 56, 0, true); });
  place(state, 1, 0, 55, 0, true);
}

TEST_F(RefusedInput, EverythingOnceTheGameIsOver) {
  for (int p = 0; p < 3; ++p) place(state, 0, p, 56);
  place(state, 0, 3, 55);
  state = rollAndWalk(state, 1, 3).state;
  ASSERT_EQ(state.phase, Phase::over);
  expectRefused([](GameState& s) { return Rules::rollInPlace(s, 2); });
  expectRefused([](GameState& s) { return Rules::applyInPlace(s, walk(0, 3)); });
  expectRefused([](GameState& s) { return s.placePawn(1, 0, 3); });
}

}  // namespace
}  // namespace rules::socket::test

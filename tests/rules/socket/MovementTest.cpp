// Leaving the yard, walking, exact finish, capture, stars and two-pawn squares.
#include <gtest/gtest.h>

#include "TableSetup.h"

namespace rules::socket::test {
namespace {

// Seats count route indexes from their own start squares. Tests that bring two seats together
// therefore fix a square through one seat's route and turn it back into an index on the other's
// with routeIndexOf.
SquareId routeSquare(const GameState& state, int seat, int index) {
  return state.seatPosition(seat).route[static_cast<std::size_t>(index)];
}

// Counts pawns of every seat, finished ones included. A pawn in the yard is skipped because its
// square field holds only the default value, which could equal the id asked for.
int pawnsOn(const GameState& state, SquareId square) {
  int count = 0;
  for (int s = 0; s < state.seatCount; ++s)
    for (const PawnState& pawn : state.seat(s).pawns)
      if (pawn.place != PawnPlace::yard && pawn.square == square) ++count;
  return count;
}

// From a full yard a die of 1 to 5 leaves nothing to play, so the roll alone moves the turn to
// seat 1 and the table waits for a new roll. A six keeps the turn and lists the exits in yard
// order.
TEST(YardExit, OnlyASixBringsAPawnOut) {
  const GameState start = newGame(Variant::classic, 4);
  for (int die = 1; die <= 5; ++die) {
    const auto roll = rolled(start, die);
    EXPECT_TRUE(roll.events.handedBack) << die;
    EXPECT_EQ(roll.state.turn, 1) << die;
    EXPECT_EQ(roll.state.phase, Phase::awaitingRoll);
  }
  const auto six = rolled(start, 6);
  EXPECT_FALSE(six.events.handedBack);
  const MoveList moves = Rules::legalMoves(six.state);
  ASSERT_EQ(moves.size(), 4);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(moves[p], leave(0, p));
}

TEST(YardExit, PawnLandsOnItsStartSquareAndTheSeatRollsAgain) {
  const auto out = moved(rolled(newGame(Variant::classic, 4), 6).state, leave(0, 2));
  const PawnState& pawn = out.state.pawn(0, 2);
  EXPECT_EQ(pawn.place, PawnPlace::board);
  EXPECT_EQ(pawn.index, 0u);
  EXPECT_EQ(pawn.square, out.state.seatPosition(0).start());
  // The leaving pawn must be moved from one list to the other: the board order holds just pawn 2
  // and the yard keeps the remaining three.
  EXPECT_EQ(out.state.seat(0).board, [] { PawnOrder o; o.push(2); return o; }());
  EXPECT_EQ(out.state.seat(0).yard.size(), 3);
  EXPECT_TRUE(out.events.extraTurn);
  EXPECT_EQ(out.state.turn, 0);
  EXPECT_EQ(out.state.phase, Phase::awaitingRoll);
}

TEST(YardExit, NobodyIsCapturedOnTheStartSquare) {
  GameState state = newGame(Variant::classic, 4);
  const SquareId start = state.seatPosition(0).start();
  // The same square has a different index on seat 1's route, hence the conversion. A lone opponent
  // on a plain square would be captured, so this position separates leaving the yard from walking.
  place(state, 1, 0, static_cast<std::uint32_t>(routeIndexOf(state, 1, start)));
  const auto out = moved(rolled(state, 6).state, leave(0, 0));
  EXPECT_FALSE(out.events.captured);
  EXPECT_FALSE(out.state.seat(0).captureMark);
  EXPECT_EQ(out.state.pawn(1, 0).place, PawnPlace::board);
  EXPECT_EQ(pawnsOn(out.state, start), 2);
}

// possible tells whether the move is legal at all, finishes whether it ends on the last square; a
// legal move may fall short of it.
struct FinishCase {
  std::uint32_t index;
  int die;
  bool possible;
  bool finishes;
};

class ExactFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(ExactFinish, AMoveMustEndOnOrBeforeTheFinalSquare) {
  const FinishCase c = GetParam();
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, c.index);
  // A second pawn that can use any die keeps the roll open. Otherwise an impossible move of pawn 0
  // would hand the turn back, and the refusal below would not be about the distance.
  place(state, 0, 1, 20);
  const auto roll = rolled(state, c.die);
  // The single check, the move list and apply must agree, since each of them is a separate way to
  // ask the same question.
  EXPECT_EQ(Rules::isMovePossible(roll.state, 0, 0), c.possible);
  EXPECT_EQ(Rules::legalMoves(roll.state).contains(walk(0, 0)), c.possible);
  if (!c.possible) {
    EXPECT_FALSE(Rules::apply(roll.state, walk(0, 0)).ok());
    return;
  }
  const auto out = moved(roll.state, walk(0, 0));
  EXPECT_EQ(out.events.finished, c.finishes);
  EXPECT_EQ(out.events.toIndex, c.index + static_cast<std::uint32_t>(c.die));
}

// The last index is 56: 50 + 6 lands on it, 51 + 6 = 57 is refused, and 49 + 6 = 55 is legal
// without finishing.
INSTANTIATE_TEST_SUITE_P(Classic, ExactFinish,
                         ::testing::Values(FinishCase{50, 6, true, true}, FinishCase{51, 6, false, false},
                                           FinishCase{55, 1, true, true}, FinishCase{55, 2, false, false},
                                           FinishCase{52, 4, true, true}, FinishCase{53, 4, false, false},
                                           FinishCase{49, 6, true, false}));

class EveryFullRouteVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(EveryFullRouteVariant, APawnHomeWithPawnsLeftGivesAnotherTurn) {
  GameState state = newGame(GetParam(), 4);
  place(state, 0, 0, 54);
  place(state, 0, 1, 10);
  const auto out = rollAndWalk(state, 2, 0);
  EXPECT_TRUE(out.events.finished);
  EXPECT_FALSE(out.events.winner);
  EXPECT_TRUE(out.events.extraTurn);
  EXPECT_EQ(out.state.turn, 0);
  EXPECT_EQ(out.state.pawn(0, 0).place, PawnPlace::finished);
  EXPECT_FALSE(out.state.seat(0).board.contains(0));
}

// Seat 2 begins, so its die of 3 takes the last pawn from 53 to 56. The ranking puts the winner
// first and then 0, 1, 3, although seat 3 has a pawn on 50 and seats 0 and 1 have none out.
TEST_P(EveryFullRouteVariant, TheLastPawnHomeWinsAndTheOthersFollowBySeatIndex) {
  GameState state = newGame(GetParam(), 4, 2);
  for (int p = 0; p < 3; ++p) place(state, 2, p, 56);
  place(state, 2, 3, 53);
  place(state, 3, 0, 50);  // far ahead of seats 0 and 1: progress does not rank
  const auto out = rollAndWalk(state, 3, 3);
  EXPECT_EQ(out.events.winner, 2);
  EXPECT_EQ(out.state.phase, Phase::over);
  EXPECT_EQ(out.state.ranking(), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_FALSE(Rules::roll(out.state, 4).ok());
}

// Quick is left out because its first pawn home ends the game, so neither test's position could
// arise there.
INSTANTIATE_TEST_SUITE_P(Variants, EveryFullRouteVariant,
                         ::testing::Values(Variant::classic, Variant::arrow));

TEST(Capture, ALonePawnOfAnotherSeatGoesBackToTheEndOfItsYard) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 10);
  const SquareId target = routeSquare(state, 0, 14);
  place(state, 1, 3, static_cast<std::uint32_t>(routeIndexOf(state, 1, target)));
  // A bystander of the same seat: it must stay on the board, which is why the victim's yard ends
  // with three pawns and not four.
  place(state, 1, 1, 5);
  const auto out = rollAndWalk(state, 4, 0);
  ASSERT_TRUE(out.events.captured);
  EXPECT_EQ(*out.events.captured, (PawnRef{1, 3}));
  const SeatState& victim = out.state.seat(1);
  // The captured pawn has to equal a fresh one in every field, so no index, square or arrival
  // survives from its earlier trip.
  EXPECT_EQ(victim.pawns[3], PawnState{});
  EXPECT_EQ(victim.yard[victim.yard.size() - 1], 3);
  EXPECT_EQ(victim.yard.size(), 3);
  EXPECT_FALSE(victim.board.contains(3));
  EXPECT_EQ(victim.capturedMine, 1);
  EXPECT_EQ(out.state.seat(0).capturedOpponent, 1);
  EXPECT_TRUE(out.state.seat(0).captureMark);
  EXPECT_TRUE(out.events.extraTurn);
  EXPECT_EQ(out.state.turn, 0);
  EXPECT_EQ(pawnsOn(out.state, target), 1);
}

// The walk from 5 to 8 meets a lone opponent, which on a plain square would mean a capture, the
// mark and another turn. On the star all three are absent, both pawns stay and the turn passes to
// seat 1.
TEST(Capture, AStarSquareProtectsALonePawn) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 5);
  const SquareId star = routeSquare(state, 0, 8);
  ASSERT_TRUE(state.board().squares[star].isStar);
  place(state, 2, 0, static_cast<std::uint32_t>(routeIndexOf(state, 2, star)));
  const auto out = rollAndWalk(state, 3, 0);
  EXPECT_TRUE(out.events.onStar);
  EXPECT_FALSE(out.events.captured);
  EXPECT_FALSE(out.events.captureMarkSet);
  EXPECT_FALSE(out.state.seat(0).captureMark);
  EXPECT_EQ(out.state.turn, 1);
  EXPECT_EQ(pawnsOn(out.state, star), 2);
}

struct PairCase {
  const char* name;
  int firstSeat;
  int secondSeat;
};

class TwoPawnSquare : public ::testing::TestWithParam<PairCase> {};

// Two pawns already on the square shield each other, even when they belong to different seats or
// one is the mover's own. The mover simply becomes the third pawn there, with no mark and no extra
// turn.
TEST_P(TwoPawnSquare, IsNeverCapturedFromWhateverTheColours) {
  GameState state = newGame(Variant::classic, 4);
  const SquareId target = routeSquare(state, 0, 14);
  const auto at = [&](int seat) { return static_cast<std::uint32_t>(routeIndexOf(state, seat, target)); };
  // Pawn numbers 1 and 2 keep the pair apart when both belong to one seat, and leave pawn 0 of
  // seat 0 free to be the mover.
  place(state, GetParam().firstSeat, 1, at(GetParam().firstSeat));
  place(state, GetParam().secondSeat, 2, at(GetParam().secondSeat));
  place(state, 0, 0, 10);
  const auto out = rollAndWalk(state, 4, 0);
  EXPECT_FALSE(out.events.captured);
  EXPECT_FALSE(out.events.captureMarkSet);
  EXPECT_FALSE(out.events.extraTurn);
  EXPECT_EQ(pawnsOn(out.state, target), 3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoPawnSquare,
                         ::testing::Values(PairCase{"SameOpponent", 1, 1}, PairCase{"TwoOpponents", 1, 2},
                                           PairCase{"OwnAndOpponent", 0, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

// The mark and the capture are separate results: landing on one own pawn sets the mark, but nobody
// goes to the yard and the turn moves on.
TEST(Capture, ALoneOwnPawnSetsTheMarkButCapturesNothing) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 10);
  place(state, 0, 1, 14);
  const auto out = rollAndWalk(state, 4, 0);
  EXPECT_TRUE(out.events.captureMarkSet);
  EXPECT_TRUE(out.state.seat(0).captureMark);
  EXPECT_FALSE(out.events.captured);
  EXPECT_FALSE(out.events.extraTurn);
  EXPECT_EQ(out.state.turn, 1);
}

TEST(Capture, TheMoverJoinsTheSquareAfterEveryoneElse) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 10);
  place(state, 0, 1, 14);
  const auto out = rollAndWalk(state, 4, 0);
  // A shared square is played by its earliest arrival, so the mover must get the higher number or
  // it would overtake the pawn already waiting there.
  EXPECT_GT(out.state.pawn(0, 0).arrival, out.state.pawn(0, 1).arrival);
}

}  // namespace
}  // namespace rules::socket::test

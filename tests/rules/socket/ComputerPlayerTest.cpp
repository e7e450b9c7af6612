// The seat's own moves after a roll and the fixed choice of automatic play.
#include <gtest/gtest.h>

#include "TableSetup.h"
#include "rules/socket/ComputerPlayer.h"

namespace rules::socket::test {
namespace {

// Four exits are legal here, yet the move counts as forced: with no pawn on the board, forcedMove
// and choose both take the front of the yard, pawn 0 in a new game.
TEST(ForcedMove, ASixWithEveryPawnInTheYardBringsTheFirstOneOut) {
  const auto roll = rolled(newGame(Variant::classic, 4), 6);
  EXPECT_EQ(ComputerPlayer::forcedMove(roll.state), leave(0, 0));
  EXPECT_EQ(ComputerPlayer::choose(roll.state), leave(0, 0));
}

TEST(ForcedMove, ASixWithABlockedBoardPawnWaitsButTheAutomaticSeatBringsOneOut) {
  GameState state = newGame(Variant::classic, 4);
  // Pawn 2 would need index 61 and the route ends at 56, where pawn 0 is already home. The exits
  // of pawns 1 and 3 remain, so two moves are legal and none is forced.
  place(state, 0, 2, 55);
  place(state, 0, 0, 56);
  const auto roll = rolled(state, 6);
  EXPECT_EQ(Rules::legalMoves(roll.state).size(), 2);
  EXPECT_FALSE(ComputerPlayer::forcedMove(roll.state));
  EXPECT_EQ(ComputerPlayer::choose(roll.state), leave(0, 1));
}

TEST(ForcedMove, OneMovableBoardPawnMovesByItselfTwoWaitForATap) {
  GameState one = newGame(Variant::classic, 4);
  place(one, 0, 3, 12);
  EXPECT_EQ(ComputerPlayer::forcedMove(rolled(one, 4).state), walk(0, 3));

  GameState two = one;
  place(two, 0, 1, 30);
  const auto roll = rolled(two, 4);
  EXPECT_EQ(Rules::legalMoves(roll.state).size(), 2);
  EXPECT_FALSE(ComputerPlayer::forcedMove(roll.state));
}

TEST(Automatic, CapturedPawnsRejoinTheYardAtItsEndAndComeOutLast) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 10);
  place(state, 0, 2, 20);
  // After the placements the yard holds 1, 3; sending back 2 and then 0 makes it 1, 3, 2, 0. A
  // yard sorted by pawn number would offer pawn 0 instead of pawn 1.
  state.sendToYard(0, 2);
  state.sendToYard(0, 0);
  EXPECT_EQ(ComputerPlayer::choose(rolled(state, 6).state), leave(0, 1));
}

TEST(Automatic, TheFirstPawnToHaveLeftTheYardThatCanMoveIsPlayed) {
  GameState state = newGame(Variant::classic, 4);
  // The order of the place calls is the order of leaving the yard: 2, 0, 1. A five would take pawn
  // 2 to 59, past 56, so pawn 0 is next in line; a two takes it to exactly 56.
  place(state, 0, 2, 54);  // left first, blocked on a five
  place(state, 0, 0, 30);
  place(state, 0, 1, 5);
  EXPECT_EQ(ComputerPlayer::choose(rolled(state, 5).state), walk(0, 0));
  EXPECT_EQ(ComputerPlayer::choose(rolled(state, 2).state), walk(0, 2));
}

TEST(Automatic, WithAnEmptyYardASixMovesABoardPawn) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 1, 52);
  place(state, 0, 0, 56);
  place(state, 0, 2, 56);
  place(state, 0, 3, 7);
  EXPECT_EQ(ComputerPlayer::choose(rolled(state, 6).state), walk(0, 3));
}

TEST(Automatic, ATapOnASharedSquareMovesTheEarliestArrival) {
  GameState state = newGame(Variant::classic, 4);
  place(state, 0, 0, 3);   // left the yard first
  place(state, 0, 1, 10);  // but pawn 1 reached square 10 first
  // Keeps the leaving order 0, 1 but gives pawn 0 the later arrival on square 10, so the two
  // orders disagree and the test can tell which one decides.
  state.moveTo(0, 0, 10);
  const auto roll = rolled(state, 4);
  EXPECT_EQ(Rules::legalMoves(roll.state).size(), 1);
  EXPECT_EQ(Rules::squareMove(roll.state, state.pawn(0, 0).square), walk(0, 1));
  EXPECT_EQ(ComputerPlayer::choose(roll.state), walk(0, 1));
  EXPECT_FALSE(Rules::apply(roll.state, walk(0, 0)).ok());
}

TEST(Automatic, NothingToChooseWithoutAnOpenRoll) {
  const GameState state = newGame(Variant::classic, 4);
  EXPECT_FALSE(ComputerPlayer::choose(state));
  EXPECT_FALSE(ComputerPlayer::forcedMove(state));
}

}  // namespace
}  // namespace rules::socket::test

// What a move does where it lands: captures, pairs forming and splitting, arrival home, and
// whether the seat rolls again. Seat 0 plays colour 0 (route index i is ring square i); seat 1
// of four plays colour 1 (route index i is ring square i + 13). Ring square 21 is protected.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace rules::contest::test {
namespace {

// One play by seat 0 and all that is expected of it. The cases fill the fields by position, so a
// new field or another order means changing each of them.
struct LandingCase {
  Play play;
  int captured;
  // Earned by a capture, an arrival home or a six, and also settles whose turn comes next. A pawn
  // whose arrival ends the seat's game earns none.
  bool extraRoll;
  bool joined;
  bool split;
  // Counts pawns, not moves: a pair arriving together gives 2.
  int reachedHome;
  bool seatFinished;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of LandingCase.
// Failures then show the case's name.
void PrintTo(const LandingCase& c, std::ostream* out) { *out << c.play.name; }

// Pawns 0 and 1 of seats 1 and 0 as pairs.
const std::vector<Pair> kPairsOf1And0{{{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}};

// Most landings are on ring square 20 or 21. Seat 0 goes from 17 by 3 to 20, where seat 1's index
// 7 stands (7 + 13); index 8 is the protected 21. A pair moves half the roll: from 17 a six takes
// it to 20, from 19 a four takes it to 21, where it splits. Home is index 56, reached from 53 with
// a 3, or by a pair from 54 with a 4. Some pair cases play pawn 1, the one not leading, and the
// whole pair still moves.
const LandingCase kCases[] = {
    {{"ALoneOpponentIsCapturedAndTheSeatRollsAgain",
      {classic, 4, {{1, 0, 7}, {0, 0, 17}}, {}}, 3, 0},
     1, true, false, false, 0, false},
    {{"NobodyIsCapturedOnAProtectedSquare", {classic, 4, {{1, 0, 8}, {0, 0, 18}}, {}}, 3, 0},
     0, false, false, false, 0, false},
    {{"TwoPawnsOfOneSeatAreSafeInClassic",
      {classic, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}}, {}}, 3, 0},
     0, false, false, false, 0, false},
    {{"TwoPawnsOfOneSeatAreSafeInQuick", {quick, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}}, {}}, 3, 0},
     0, false, false, false, 0, false},
    {{"APairCapturesAnotherSeatsPair",
      {master, 4, {{1, 0, 7}, {1, 1, 7}, {0, 0, 17}, {0, 1, 17}}, kPairsOf1And0}, 6, 0},
     2, true, false, false, 0, false},
    {{"APairCapturesALoneOpponent",
      {master, 4, {{1, 0, 7}, {0, 0, 18}, {0, 1, 18}}, {{{0, 0}, {0, 1}}}}, 4, 1},
     1, true, false, false, 0, false},
    {{"TwoSinglesOfASeatJoinInMaster", {master, 4, {{0, 1, 20}, {0, 0, 17}}, {}}, 3, 0},
     0, false, true, false, 0, false},
    {{"TwoSinglesOfASeatStaySinglesInClassic", {classic, 4, {{0, 1, 20}, {0, 0, 17}}, {}}, 3, 0},
     0, false, false, false, 0, false},
    {{"NoPairFormsOnAProtectedSquare", {master, 4, {{0, 1, 21}, {0, 0, 18}}, {}}, 3, 0},
     0, false, false, false, 0, false},
    {{"APairSplitsOnAProtectedSquareAndTheTurnEnds",
      {master, 4, {{0, 0, 19}, {0, 1, 19}}, {{{0, 0}, {0, 1}}}}, 4, 1},
     0, false, false, true, 0, false},
    {{"APairSplitsOnAProtectedSquareAndASixRollsAgain",
      {master, 4, {{0, 0, 18}, {0, 1, 18}}, {{{0, 0}, {0, 1}}}}, 6, 1},
     0, true, false, true, 0, false},
    {{"ExactArrivalHomeRollsAgain", {classic, 4, {{0, 0, 53}}, {}}, 3, 0},
     0, true, false, false, 1, false},
    {{"FirstPawnHomeEndsTheSeatsGameInQuick", {quick, 4, {{0, 0, 53}}, {}}, 3, 0},
     0, false, false, false, 1, true},
    {{"APairArrivesHomeAsTwoPawns",
      {master, 4, {{0, 0, 54}, {0, 1, 54}}, {{{0, 0}, {0, 1}}}}, 4, 1},
     0, true, false, true, 2, false},
    {{"TheLastPawnHomeEndsTheSeatsGame",
      {classic, 4, {{0, 1, 56}, {0, 2, 56}, {0, 3, 56}, {0, 0, 55}}, {}}, 1, 0},
     0, false, false, false, 1, true},
    {{"AMoveOfSixRollsAgain", {classic, 4, {{0, 0, 10}}, {}}, 6, 0},
     0, true, false, false, 0, false},
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, CapturesJoinsSplitsAndHandsTheTurnOnOnce) {
  const LandingCase& c = GetParam();
  GameState start = table(c.play.at);
  // Set by hand, so the cases that run home do not need a capture beforehand.
  start.seat(0).canEnterHome = true;
  const auto out = played(start, c.play.roll, c.play.pawn);
  const MoveEvents& events = out.events;
  EXPECT_EQ(events.capturedCount, c.captured);
  EXPECT_EQ(events.joinedWith.has_value(), c.joined);
  EXPECT_EQ(events.pairSplit, c.split);
  EXPECT_EQ(events.reachedHome, c.reachedHome);
  EXPECT_EQ(events.seatFinished, c.seatFinished);
  EXPECT_EQ(out.state.seat(0).finished, c.seatFinished);
  // The turn goes on or passes exactly once.
  EXPECT_NE(events.turn.extraRoll, events.turn.passed);
  EXPECT_EQ(events.turn.extraRoll, c.extraRoll);
  // Four seats play, so a turn that passes goes from seat 0 to seat 1, also when seat 0 has just
  // finished.
  EXPECT_EQ(out.state.turn, c.extraRoll ? 0 : 1);
  EXPECT_EQ(out.state.phase, Phase::awaitingRoll);

  // Only the first capturedCount entries of captured are filled in by the move.
  for (int i = 0; i < events.capturedCount; ++i)
    EXPECT_FALSE(out.state.pawn(events.captured[static_cast<std::size_t>(i)]).onBoard());
  const PawnState& mover = out.state.pawn({0, c.play.pawn});
  // The mover ends in a pair if it has just joined one, or if it began in one that did not split.
  // A pair that captures therefore stays together.
  EXPECT_EQ(mover.inPair(), c.joined || (start.pawn({0, c.play.pawn}).inPair() && !c.split));
  if (c.joined) {
    const PawnState& other = out.state.pawn(*events.joinedWith);
    // The pawn that arrives takes the lead, and the one already on the square points back to it as
    // its partner.
    EXPECT_TRUE(mover.leading);
    EXPECT_FALSE(other.leading);
    EXPECT_EQ(other.partner, c.play.pawn);
  }
  // occupancy is kept beside the pawns' own positions, so a move has to update both. A capture
  // that sent a pawn back without lowering the count of its square would show up here.
  int onSquares = 0;
  for (const auto count : out.state.occupancy) onSquares += count;
  int onBoard = 0;
  for (int s = 0; s < out.state.seatCount; ++s)
    for (const PawnState& pawn : out.state.seat(s).pawns) onBoard += pawn.onBoard() ? 1 : 0;
  EXPECT_EQ(onSquares, onBoard);
}

// playName turns each case's name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Landing, ::testing::ValuesIn(kCases), playName);

TEST(HomeLock, TheFirstCaptureOpensIt) {
  // canEnterHome is left alone here, unlike in the cases above, so the capture on ring square 20
  // has to open it. The lock belongs to each seat: seat 1 stays locked.
  GameState start = table(quick, 4, {{1, 0, 7}, {0, 0, 17}});
  const auto out = played(start, 3, 0);
  EXPECT_TRUE(out.events.homeUnlocked);
  EXPECT_TRUE(out.state.seat(0).canEnterHome);
  EXPECT_FALSE(out.state.homeLocked(0));
  EXPECT_TRUE(out.state.homeLocked(1));
}

TEST(QuickEnd, TheFirstPawnHomeEndsATwoSeatGame) {
  // One pawn home is enough for a seat in quick, and 53 + 3 brings it there. That leaves a single
  // seat playing, so the game ends at once, and finishing lists seat 1 last although none of its
  // pawns got home.
  GameState start = table(quick, 2, {{0, 0, 53}, {1, 0, 30}});
  start.seat(0).canEnterHome = true;
  const auto out = played(start, 3, 0);
  EXPECT_TRUE(out.events.turn.gameOver);
  EXPECT_EQ(out.state.phase, Phase::over);
  EXPECT_EQ(out.state.finishing(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace rules::contest::test

// The quick variant: a ring route that grows by laps until the seat holds its capture mark,
// then by the home stretch; the first pawn home wins.
#include <gtest/gtest.h>

#include "TableSetup.h"

namespace rules::socket::test {
namespace {

constexpr std::uint32_t kRing = 51;  // start square and ring squares on the four-seat board
// A further lap is one square longer than the ring, because path_quick lies between the ring's end
// and the start square. Index 51 is path_quick, 52 the start again, and index i of the second lap
// is route[i - 52].
constexpr std::uint32_t kLap = kRing + 1;

class QuickTable : public ::testing::Test {
 protected:
  GameState state = newGame(Variant::quick, 4);
  const SeatPosition& mine() const { return state.seatPosition(0); }
};

TEST_F(QuickTable, ARouteFirstHoldsOnlyTheRing) {
  place(state, 0, 0, 0);
  EXPECT_EQ(state.routeLength(0, state.pawn(0, 0)), kRing);
  // The ring has indexes 0 to 50, so 51 is the first one a pawn without an extra lap or an open
  // home stretch cannot stand on.
  EXPECT_FALSE(state.placePawn(0, 1, kRing).ok());
}

TEST_F(QuickTable, WithoutTheMarkTheRingEndLeadsIntoASecondLap) {
  place(state, 0, 0, 48);
  const auto roll = rolled(state, 5);
  // The route grows during the roll, before any move: 48 + 5 = 53 would pass the end at 50, so a
  // lap of 52 is added and the length becomes 103.
  EXPECT_EQ(roll.state.pawn(0, 0).extraLaps, 1u);
  EXPECT_EQ(roll.state.routeLength(0, roll.state.pawn(0, 0)), kRing + kLap);
  EXPECT_EQ(roll.state.squareAt(0, roll.state.pawn(0, 0), kRing), mine().pathQuick);
  const auto out = moved(roll.state, walk(0, 0));
  EXPECT_EQ(out.events.toIndex, 53u);
  EXPECT_EQ(out.events.landedOn, mine().route[1]);  // past path_quick and its own start again
}

// Same start and die as without the mark, but index 53 now belongs to the home stretch, and no lap
// is added.
TEST_F(QuickTable, WithTheMarkTheRingEndLeadsHome) {
  state.seat(0).captureMark = true;
  place(state, 0, 0, 48);
  const auto roll = rolled(state, 5);
  EXPECT_TRUE(roll.state.pawn(0, 0).homeOpen);
  EXPECT_EQ(roll.state.pawn(0, 0).extraLaps, 0u);
  const auto out = moved(roll.state, walk(0, 0));
  EXPECT_EQ(out.events.landedOn, mine().route[53]);
  EXPECT_EQ(out.state.board().squares[out.events.landedOn].group, "Home");
}

TEST_F(QuickTable, APawnInASecondLapGoesHomeOnlyAtTheEndOfThatLap) {
  state.seat(0).captureMark = true;
  // The route with one extra lap has 103 squares. 60 + 6 = 66 stays inside it and is route[14], so
  // the mark changes nothing yet.
  place(state, 0, 0, 60, 1);
  const auto midLap = rollAndWalk(state, 6, 0);
  EXPECT_FALSE(midLap.state.pawn(0, 0).homeOpen);
  EXPECT_EQ(midLap.events.landedOn, mine().route[66 - kRing - 1]);

  GameState late = newGame(Variant::quick, 4);
  late.seat(0).captureMark = true;
  // 100 + 5 = 105 passes the lap's last index, 102. The home stretch follows at 103 with
  // route[51], so 105 is route[53].
  place(late, 0, 0, 100, 1);
  const auto home = rollAndWalk(late, 5, 0);
  EXPECT_TRUE(home.state.pawn(0, 0).homeOpen);
  EXPECT_EQ(home.events.landedOn, mine().route[kRing + 2]);
}

TEST_F(QuickTable, APawnJudgedWithoutTheMarkKeepsItsExtraLapAfterTheMarkIsSet) {
  place(state, 0, 0, 48);
  place(state, 0, 1, 10);
  const SquareId victim = mine().route[15];
  place(state, 1, 0, static_cast<std::uint32_t>(routeIndexOf(state, 1, victim)));
  const auto roll = rolled(state, 5);
  EXPECT_EQ(roll.state.pawn(0, 0).extraLaps, 1u);  // judged for this roll, though not moved
  const auto capture = moved(roll.state, walk(0, 1));
  ASSERT_TRUE(capture.events.captured);
  EXPECT_TRUE(capture.state.seat(0).captureMark);
  // The capture gave seat 0 the mark and another turn, but the lap added by the earlier roll
  // stays. 48 + 3 = 51 is therefore path_quick and not the first home square.
  const auto on = rollAndWalk(capture.state, 3, 0);
  EXPECT_FALSE(on.state.pawn(0, 0).homeOpen);
  EXPECT_EQ(on.events.landedOn, mine().pathQuick);
}

TEST_F(QuickTable, TheFirstPawnHomeWinsAtOnce) {
  state.seat(0).captureMark = true;
  place(state, 0, 0, 50);
  const auto out = rollAndWalk(state, 6, 0);
  EXPECT_TRUE(out.events.finished);
  EXPECT_EQ(out.events.winner, 0);
  EXPECT_EQ(out.state.ranking(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(QuickTable, ACapturedPawnStartsAgainOnTheBareRing) {
  place(state, 0, 0, 10);
  const SquareId target = mine().route[14];
  const auto victimIndex = static_cast<std::uint32_t>(routeIndexOf(state, 1, target));
  // One lap of 52 more leads to the same square, so the victim starts with an extra lap that the
  // capture has to take away.
  place(state, 1, 0, victimIndex + kLap, 1);
  ASSERT_EQ(state.pawn(1, 0).square, target);
  const auto out = rollAndWalk(state, 4, 0);
  ASSERT_TRUE(out.events.captured);
  const PawnState& victim = out.state.pawn(1, 0);
  EXPECT_EQ(victim.extraLaps, 0u);
  EXPECT_FALSE(victim.homeOpen);
  EXPECT_EQ(out.state.routeLength(1, victim), kRing);
}

TEST_F(QuickTable, InTheHomeStretchTheFinishMustBeExact) {
  state.seat(0).captureMark = true;
  place(state, 0, 0, 54, 0, true);
  // 54 + 3 = 57 passes the last index and 54 + 2 = 56 meets it. Both rolls start from the same
  // state, as rolled returns a new one.
  EXPECT_TRUE(rolled(state, 3).events.handedBack);
  EXPECT_EQ(Rules::legalMoves(rolled(state, 2).state).size(), 1);
}

}  // namespace
}  // namespace rules::socket::test

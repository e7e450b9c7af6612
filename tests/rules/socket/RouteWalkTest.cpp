// Every seat of every table size walked through the rules square by square: the route runs
// from the seat's own start square round the board to its own "Center" square, quick laps
// close up through path_quick, and arrows stay on the route.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TableSetup.h"

namespace rules::socket::test {
namespace {

class EveryRoute : public ::testing::TestWithParam<int> {
 protected:
  int seats = GetParam();

  // The other seats, with no pawn out, roll ones until the turn is back with seat.
  static void passRound(GameState& state, int seat) {
    while (state.turn != seat) {
      const auto roll = rolled(state, 1);
      ASSERT_TRUE(roll.events.handedBack);
      state = roll.state;
    }
  }

  // Leaves the yard with pawn 0 of seat and checks where it lands.
  static GameState outOfTheYard(Variant variant, int seats, int seat) {
    const auto out = moved(rolled(newGame(variant, seats, seat), 6).state, leave(seat, 0));
    EXPECT_EQ(out.events.landedOn, out.state.seatPosition(seat).start());
    EXPECT_EQ(out.state.turn, seat);
    return out.state;
  }

  // One step of pawn 0 of seat: the square it reaches, one cell from where it was.
  static SquareId stepOnce(GameState& state, int seat) {
    const Square& from = state.board().squares[state.pawn(seat, 0).square];
    const auto step = rollAndWalk(state, 1, 0);
    const Square& to = state.board().squares[step.events.landedOn];
    const float distance = std::hypot(to.position.x - from.position.x, to.position.y - from.position.y);
    EXPECT_GT(distance, 0.9f * state.board().cellSize);
    EXPECT_LT(distance, 1.5f * state.board().cellSize);
    state = step.state;
    return step.events.landedOn;
  }
};

TEST_P(EveryRoute, ClassicWalkVisitsTheRouteInOrderAndEndsOnTheSeatsOwnCenterSquare) {
  std::set<SquareId> finals;
  for (int seat = 0; seat < seats; ++seat) {
    GameState state = outOfTheYard(Variant::classic, seats, seat);
    const std::vector<SquareId>& route = state.seatPosition(seat).route;
    EXPECT_EQ(state.seat(seat).position, seats == 2 ? 2 * seat : seat);
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
      ASSERT_EQ(stepOnce(state, seat), route[i]) << "seat " << seat << " step " << i;
      passRound(state, seat);
    }
    EXPECT_TRUE(rolled(state, 2).events.handedBack) << "passing the final square";
    const SquareId last = stepOnce(state, seat);
    EXPECT_EQ(state.pawn(seat, 0).place, PawnPlace::finished);
    EXPECT_EQ(state.board().squares[last].group, "Center");
    EXPECT_EQ(state.turn, seat) << "three pawns are left, so the seat rolls again";
    finals.insert(last);
  }
  EXPECT_EQ(finals.size(), static_cast<std::size_t>(seats));
}

TEST_P(EveryRoute, QuickLapsCloseThroughPathQuickAndTheMarkOpensTheHomeStretch) {
  for (int seat = 0; seat < seats; ++seat) {
    GameState state = outOfTheYard(Variant::quick, seats, seat);
    const SeatPosition& position = state.seatPosition(seat);
    const std::uint32_t ring = position.ringPart();
    std::vector<SquareId> expected(position.route.begin(), position.route.begin() + ring);
    expected.push_back(position.pathQuick);
    expected.insert(expected.end(), position.route.begin(), position.route.begin() + ring);
    expected.insert(expected.end(), position.route.begin() + ring, position.route.end());
    for (std::size_t i = 1; i < expected.size(); ++i) {
      // The mark arrives during the second lap, so only that lap's end leads home.
      if (i == ring + 10) state.seat(seat).captureMark = true;
      ASSERT_EQ(stepOnce(state, seat), expected[i]) << "seat " << seat << " step " << i;
      if (state.phase == Phase::over) break;
      passRound(state, seat);
    }
    EXPECT_EQ(state.pawn(seat, 0).extraLaps, 1u);
    EXPECT_EQ(state.pawn(seat, 0).place, PawnPlace::finished);
    EXPECT_EQ(state.ranking().front(), seat);
  }
}

TEST_P(EveryRoute, EveryArrowOnARouteCarriesItsRidersWithinTheRoute) {
  for (int seat = 0; seat < seats; ++seat) {
    const GameState fresh = newGame(Variant::arrow, seats, seat);
    const SeatPosition& position = fresh.seatPosition(seat);
    int jumps = 0;
    for (std::uint32_t i = 1; i < position.route.size(); ++i) {
      const Square& square = fresh.board().squares[position.route[i]];
      if (!square.isArrowStart) continue;
      GameState state = fresh;
      place(state, seat, 0, i - 1);
      const auto out = rollAndWalk(state, 1, 0);
      const bool rides = square.arrowSteps != 3 || position.route[i] == position.arrowPath;
      ASSERT_EQ(out.events.arrow.has_value(), rides) << "seat " << seat << " index " << i;
      const std::uint32_t end = i + static_cast<std::uint32_t>(rides ? square.arrowSteps : 0);
      ASSERT_LT(end, position.route.size());
      EXPECT_EQ(out.events.landedOn, position.route[end]);
      EXPECT_EQ(out.events.extraTurn, rides);
      jumps += rides;
    }
    // The shared arrows of every arm and the seat's own one.
    EXPECT_EQ(jumps, static_cast<int>(fresh.board().positions.size()) + 1) << "seat " << seat;
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, EveryRoute, ::testing::Values(2, 3, 4, 5, 6),
                         [](const auto& test) { return std::to_string(test.param) + "Seats"; });

}  // namespace
}  // namespace rules::socket::test

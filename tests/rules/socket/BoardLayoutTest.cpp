/*
 * Checks the geometry and the routes of the four-seat and six-seat boards as plain data, with no
 * game played on them. One parameterised fixture fetches a board through its accessor, and its
 * tests run on both boards. They lean on one shape: a ring shared by the seats, from which a route
 * takes all but the square just before its start, followed by that seat's own home squares and a
 * centre square. Two separate tests cover how a seat count selects a board and how the four-seat
 * cross stands on the canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "rules/socket/BoardLayout.h"

namespace rules::socket {
namespace {

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct BoardCase {
  const char* name;
  // Stored as a pointer, so the board is fetched when a test's fixture is built and not while the
  // parameter list is put together.
  const BoardLayout& (*board)();
  int positions;
  int ringSize;
};

void PrintTo(const BoardCase& board, std::ostream* out) { *out << board.name; }

class EveryBoard : public ::testing::TestWithParam<BoardCase> {
 protected:
  // Must stay declared before cell, whose initialiser reads it: members are initialised in
  // declaration order.
  const BoardLayout& board = GetParam().board();
  float cell = board.cellSize;

  // A square missing from the ring is recorded as a failure, but the search still returns, with
  // the ring's size as the index. The caller reduces its sums modulo that size.
  std::size_t ringIndex(SquareId square) const {
    const auto at = std::find(board.ring.begin(), board.ring.end(), square);
    EXPECT_NE(at, board.ring.end()) << "square " << int{square} << " is not on the ring";
    return static_cast<std::size_t>(at - board.ring.begin());
  }
  const Square& square(SquareId id) const { return board.squares[id]; }
};

TEST_P(EveryBoard, HasOneArmOfThirteenRingSquaresPerSeatPosition) {
  EXPECT_EQ(board.positions.size(), static_cast<std::size_t>(GetParam().positions));
  EXPECT_LE(board.squares.size(), static_cast<std::size_t>(BoardLayout::kMaxSquares));
  EXPECT_EQ(board.ring.size(), static_cast<std::size_t>(GetParam().ringSize));
  EXPECT_EQ(std::set<SquareId>(board.ring.begin(), board.ring.end()).size(), board.ring.size());
  for (const SquareId id : board.ring) EXPECT_EQ(square(id).group, "Ring");
}

TEST_P(EveryBoard, EveryRouteRunsFromItsStartRoundTheRingToItsOwnCenterSquare) {
  const std::size_t ring = board.ring.size();
  std::set<SquareId> finals;
  for (const SeatPosition& seat : board.positions) {
    // One ring square is left out of the route: on the 52-square ring a seat passes 51 and then
    // turns into its home squares.
    ASSERT_EQ(seat.route.size(), ring - 1 + BoardLayout::kHomeSquares);
    EXPECT_TRUE(square(seat.start()).isStar);
    const std::size_t start = ringIndex(seat.start());
    for (std::size_t j = 0; j < seat.ringPart(); ++j)
      ASSERT_EQ(seat.route[j], board.ring[(start + j) % ring]) << "ring order at " << j;
    // Adding the ring's size before subtracting 1 keeps the unsigned sum from wrapping: a start at
    // ring index 0 gives 51 on the four-seat board.
    EXPECT_EQ(seat.pathQuick, board.ring[(start + ring - 1) % ring]);
    for (std::size_t j = seat.ringPart(); j + 1 < seat.route.size(); ++j)
      EXPECT_EQ(square(seat.route[j]).group, "Home");
    EXPECT_EQ(square(seat.finalSquare()).group, "Center");
    EXPECT_TRUE(square(seat.finalSquare()).isFinal);
    finals.insert(seat.finalSquare());
    const std::set<SquareId> unique(seat.route.begin(), seat.route.end());
    EXPECT_EQ(unique.size(), seat.route.size()) << "a route passes a square twice";
    EXPECT_FALSE(unique.count(seat.pathQuick)) << "path_quick lies outside the seat's own route";
  }
  EXPECT_EQ(finals.size(), board.positions.size());
}

TEST_P(EveryBoard, HomeSquaresBelongToOneSeatOnly) {
  for (std::size_t p = 0; p < board.positions.size(); ++p) {
    const auto& route = board.positions[p].route;
    for (std::size_t other = 0; other < board.positions.size(); ++other) {
      if (other == p) continue;
      const auto& theirs = board.positions[other].route;
      for (std::size_t j = board.positions[p].ringPart(); j < route.size(); ++j)
        EXPECT_EQ(std::count(theirs.begin(), theirs.end(), route[j]), 0)
            << "home square " << j << " of position " << p << " is on position " << other;
      // The square a seat skips is an ordinary ring square to the others, so it appears once on
      // each of their routes.
      EXPECT_EQ(std::count(theirs.begin(), theirs.end(), board.positions[p].pathQuick), 1);
    }
  }
}

// The band accepts a straight step of one cell and a diagonal one of about 1.41 cells, but not a
// skipped square at 2 cells.
TEST_P(EveryBoard, NeighboursOnEveryRouteAndLapAreOneStepApart) {
  auto expectStep = [&](SquareId a, SquareId b) {
    const float d = distance(square(a).position, square(b).position);
    EXPECT_GE(d, 0.9f * cell) << int{a} << " -> " << int{b};
    EXPECT_LE(d, 1.5f * cell) << int{a} << " -> " << int{b};
  };
  for (std::size_t i = 0; i < board.ring.size(); ++i)
    expectStep(board.ring[i], board.ring[(i + 1) % board.ring.size()]);
  for (const SeatPosition& seat : board.positions) {
    for (std::size_t j = 0; j + 1 < seat.route.size(); ++j) expectStep(seat.route[j], seat.route[j + 1]);
    // The seat's route leaves out pathQuick, so the full lap is closed by hand: last ring square,
    // pathQuick, start.
    expectStep(seat.route[seat.ringPart() - 1], seat.pathQuick);
    expectStep(seat.pathQuick, seat.start());
  }
}

TEST_P(EveryBoard, SquaresAndYardsFitTheCanvasWithoutOverlapping) {
  const float half = cell / 2;
  for (const Square& s : board.squares) {
    EXPECT_GE(s.position.x - half, 0.0f);
    EXPECT_LE(s.position.x + half, BoardLayout::kCanvasWidth);
    EXPECT_GE(s.position.y - half, 0.0f);
    EXPECT_LE(s.position.y + half, BoardLayout::kCanvasHeight);
    // A square looks the same after a quarter turn, so this half-open range of 90 degrees gives
    // each orientation a single value.
    EXPECT_GT(s.rotation, -45.0f);
    EXPECT_LE(s.rotation, 45.0f);
  }
  for (std::size_t a = 0; a < board.squares.size(); ++a)
    for (std::size_t b = a + 1; b < board.squares.size(); ++b)
      EXPECT_GE(distance(board.squares[a].position, board.squares[b].position), 0.95f * cell)
          << "squares " << a << " and " << b << " overlap";
  std::vector<Point> spots;
  for (const SeatPosition& seat : board.positions)
    spots.insert(spots.end(), seat.yardSpots.begin(), seat.yardSpots.end());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_GE(spots[i].x - half, 0.0f);
    EXPECT_LE(spots[i].x + half, BoardLayout::kCanvasWidth);
    for (const Square& s : board.squares)
      EXPECT_GE(distance(spots[i], s.position), cell) << "yard spot " << i << " sits on a square";
    for (std::size_t j = i + 1; j < spots.size(); ++j)
      // As far apart as neighbouring squares of the track, so waiting pawns stand clear of each other.
      EXPECT_GE(distance(spots[i], spots[j]), 0.95f * cell) << "yard spots " << i << ", " << j;
  }
  // The mean of the square centres has to match the middle of the canvas, so a board that is
  // shifted to one side fails even when it still fits.
  float cx = 0, cy = 0;
  for (const Square& s : board.squares) {
    cx += s.position.x;
    cy += s.position.y;
  }
  const auto n = static_cast<float>(board.squares.size());
  EXPECT_NEAR(cx / n, BoardLayout::kCanvasWidth / 2, 0.5f);
  EXPECT_NEAR(cy / n, BoardLayout::kCanvasHeight / 2, 0.5f);
}

TEST_P(EveryBoard, StarsAreTheStartSquaresAndTheSquaresEightAhead) {
  std::set<SquareId> expected;
  for (const SeatPosition& seat : board.positions) {
    expected.insert(seat.start());
    expected.insert(seat.route[8]);
  }
  std::set<SquareId> stars;
  for (std::size_t id = 0; id < board.squares.size(); ++id)
    if (board.squares[id].isStar) stars.insert(static_cast<SquareId>(id));
  EXPECT_EQ(stars, expected);
  // Equal sets alone would hide two seats sharing a star; the count rules that out, with 8 stars
  // for four positions and 12 for six.
  EXPECT_EQ(stars.size(), 2 * board.positions.size());
}

TEST_P(EveryBoard, ArrowsStayInsideEveryRouteAndLongOnesHaveOneOwner) {
  std::set<SquareId> owned;
  for (const SeatPosition& seat : board.positions) {
    EXPECT_TRUE(square(seat.arrowPath).isArrowStart);
    EXPECT_EQ(square(seat.arrowPath).arrowSteps, 3);
    EXPECT_NE(std::find(seat.route.begin(), seat.route.end(), seat.arrowPath), seat.route.end());
    owned.insert(seat.arrowPath);
  }
  EXPECT_EQ(owned.size(), board.positions.size()) << "two seats share an own arrow";
  int arrows = 0;
  for (std::size_t id = 0; id < board.squares.size(); ++id) {
    const Square& s = board.squares[id];
    if (!s.isArrowStart) continue;
    ++arrows;
    EXPECT_FALSE(s.isStar);
    EXPECT_GE(s.arrowSteps, 1);
    if (s.arrowSteps == 3) {
      EXPECT_TRUE(owned.count(static_cast<SquareId>(id)));
    }
  }
  // Each position owns one arrow of length 3, so the other half of the total has other lengths:
  // four and four on the four-seat board.
  EXPECT_EQ(arrows, 2 * static_cast<int>(board.positions.size()));
  for (const SeatPosition& seat : board.positions)
    for (std::size_t j = 0; j < seat.route.size(); ++j) {
      const Square& s = square(seat.route[j]);
      if (!s.isArrowStart) continue;
      EXPECT_LT(j + static_cast<std::size_t>(s.arrowSteps), seat.route.size()) << "arrow past the end";
      // An arrow's end is a ring square too, so it reads the same on every route.
      EXPECT_EQ(square(seat.route[j + static_cast<std::size_t>(s.arrowSteps)]).group, "Ring");
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, EveryBoard,
                         ::testing::Values(BoardCase{"FourSeat", &BoardLayout::fourSeat, 4, 52},
                                           BoardCase{"SixSeat", &BoardLayout::sixSeat, 6, 78}),
                         [](const auto& test) { return std::string(test.param.name); });

// Addresses are compared, so each accessor has to return the same object on every call and not a
// fresh copy.
TEST(BoardChoice, FourSeatBoardUpToFourSeatsSixSeatBoardAbove) {
  for (int seats : {2, 3, 4}) EXPECT_EQ(&BoardLayout::forSeatCount(seats), &BoardLayout::fourSeat());
  for (int seats : {5, 6}) EXPECT_EQ(&BoardLayout::forSeatCount(seats), &BoardLayout::sixSeat());
}

// Fifteen squares in a row have their outer centres 14 cells apart, which is the width measured
// here. The y coordinate grows downwards, so a start square with y above half the canvas height
// lies in the lower half.
TEST(BoardChoice, FourSeatCrossIsUprightAndFifteenSquaresAcross) {
  const BoardLayout& board = BoardLayout::fourSeat();
  float minX = 1e9f, maxX = -1e9f;
  for (const Square& s : board.squares) {
    EXPECT_EQ(s.rotation, 0.0f);
    minX = std::min(minX, s.position.x);
    maxX = std::max(maxX, s.position.x);
  }
  EXPECT_NEAR((maxX - minX) / board.cellSize, 14.0f, 1e-3f);
  // Position 0, the player's own, starts at the bottom of the board.
  EXPECT_GT(board.squares[board.positions[0].start()].position.y, BoardLayout::kCanvasHeight / 2);
}

}  // namespace
}  // namespace rules::socket

// The board data: routes, the home stretch, protected squares and the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "rules/contest/Board.h"

namespace rules::contest::test {
namespace {

const Board& board = Board::instance();

TEST(Routes, EachColourWalksTheRingThenItsOwnStretchHome) {
  // Filled across all colours, while seen below starts anew for each route: one finds a square
  // shared by two home stretches, the other a square repeated within a route.
  std::set<SquareId> stretches;
  for (int colour = 0; colour < Board::kColours; ++colour) {
    const auto& route = board.routes[static_cast<std::size_t>(colour)];
    std::set<SquareId> seen(route.begin(), route.end());
    EXPECT_EQ(seen.size(), route.size()) << "a route never comes back to a square";
    // Starts lie 13 ring squares apart, so colour 1 begins on square 13.
    EXPECT_EQ(route[0], colour * 13);
    EXPECT_TRUE(board.isProtected(route[0]));
    // Ids below kRingSquares are the shared ring; the last kHomeSquares steps of a route use ids
    // from there up.
    for (int i = 0; i < Board::kRouteLength - Board::kHomeSquares; ++i)
      EXPECT_LT(route[static_cast<std::size_t>(i)], Board::kRingSquares);
    for (int i = Board::kRouteLength - Board::kHomeSquares; i < Board::kRouteLength; ++i) {
      EXPECT_GE(route[static_cast<std::size_t>(i)], Board::kRingSquares);
      EXPECT_TRUE(stretches.insert(route[static_cast<std::size_t>(i)]).second)
          << "stretches are not shared";
    }
    EXPECT_TRUE(board.isProtected(route[Board::kHomeIndex]));
    // Each step goes to a neighbouring cell: straight, or diagonally round the corner of an arm.
    for (int i = 1; i < Board::kRouteLength; ++i) {
      const Point a = board.squares[route[static_cast<std::size_t>(i - 1)]].position;
      const Point b = board.squares[route[static_cast<std::size_t>(i)]].position;
      // The sum of both axes: a straight step gives one cell, a diagonal one gives one cell each
      // way, so two.
      const float step = std::abs(a.x - b.x) + std::abs(a.y - b.y);
      EXPECT_TRUE(step == Board::kCellSize || step == 2 * Board::kCellSize)
          << colour << " at " << i;
    }
  }
}

TEST(Squares, EightRingSquaresAndFourHomesAreProtected) {
  int ring = 0, others = 0;
  // The conditional yields one of the two counters itself, and the sum is added to that one.
  for (int id = 0; id < Board::kSquares; ++id)
    (id < Board::kRingSquares ? ring : others) +=
        board.squares[static_cast<std::size_t>(id)].isProtected ? 1 : 0;
  EXPECT_EQ(ring, 8);
  EXPECT_EQ(others, 4);
}

TEST(Squares, SitOnDistinctPointsInsideTheBoard) {
  std::set<std::pair<float, float>> points;
  // Half of a board fifteen cells wide. The comparison is strict, so a point on the very edge
  // fails.
  const float half = 7.5f * Board::kCellSize;
  for (const Square& square : board.squares) {
    EXPECT_TRUE(points.insert({square.position.x, square.position.y}).second);
    EXPECT_LT(std::abs(square.position.x - Board::kCentre.x), half);
    EXPECT_LT(std::abs(square.position.y - Board::kCentre.y), half);
  }
  // A pawn waiting in its yard must not appear to stand on a square.
  for (const auto& yard : board.yardSpots)
    for (const Point spot : yard) EXPECT_FALSE(points.count({spot.x, spot.y}));
}

}  // namespace
}  // namespace rules::contest::test

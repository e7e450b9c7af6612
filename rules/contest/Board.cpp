#include "rules/contest/Board.h"

namespace rules::contest {
namespace {

// Squares on a 15 x 15 grid (column, row; row downwards), for the bottom-left colour.
struct Cell {
  int column = 0;
  int row = 0;
};
constexpr int kGridMiddle = 7;

// The colour's stretch of the ring, from its start square up to the next colour's start,
// walked clockwise on screen: up the left column of the bottom arm, then out along the left arm.
constexpr std::array<Cell, 13> kRingQuarter{{{6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9},
                                             {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
                                             {0, 7}, {0, 6}}};
// Home stretch up the middle column of the bottom arm, then home beside the board's centre.
constexpr std::array<Cell, Board::kHomeSquares> kHomeStretch{
    {{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 8}}};
constexpr std::array<Cell, 4> kYard{{{2, 10}, {4, 10}, {2, 12}, {4, 12}}};
// Protected, by index within a colour's ring quarter: its start square and the star square
// eight squares on, where the previous colour's pawns come round the corner.
constexpr int kStartOffset = 0;
constexpr int kStarOffset = 8;

// The cell turned by a quarter turn clockwise per colour about the grid's middle: the bottom
// arm becomes the left one, then the top, then the right.
Cell turned(Cell cell, int colour) {
  for (int i = 0; i < colour; ++i) {
    const int dx = cell.column - kGridMiddle;
    const int dy = cell.row - kGridMiddle;
    cell = {kGridMiddle - dy, kGridMiddle + dx};
  }
  return cell;
}

Point canvasPoint(Cell cell) {
  return {Board::kCentre.x + static_cast<float>(cell.column - kGridMiddle) * Board::kCellSize,
          Board::kCentre.y + static_cast<float>(cell.row - kGridMiddle) * Board::kCellSize};
}

}  // namespace

const Board& Board::instance() {
  static const Board board;
  return board;
}

Board::Board() {
  const int quarter = static_cast<int>(kRingQuarter.size());
  for (int colour = 0; colour < kColours; ++colour) {
    for (int i = 0; i < quarter; ++i) {
      Square& square = squares[static_cast<std::size_t>(colour * quarter + i)];
      square.position = canvasPoint(turned(kRingQuarter[static_cast<std::size_t>(i)], colour));
      square.isProtected = i == kStartOffset || i == kStarOffset;
    }
    auto& route = routes[static_cast<std::size_t>(colour)];
    const int ringPart = kRouteLength - kHomeSquares;
    for (int i = 0; i < ringPart; ++i)
      route[static_cast<std::size_t>(i)] = static_cast<SquareId>((colour * quarter + i) % kRingSquares);
    for (int i = 0; i < kHomeSquares; ++i) {
      const auto id = static_cast<SquareId>(kRingSquares + colour * kHomeSquares + i);
      route[static_cast<std::size_t>(ringPart + i)] = id;
      squares[id].position = canvasPoint(turned(kHomeStretch[static_cast<std::size_t>(i)], colour));
    }
    // Home is protected so that pawns arriving there never form a pair, and a pair arriving
    // there splits into two pawns home.
    squares[route[kHomeIndex]].isProtected = true;
    for (std::size_t spot = 0; spot < kYard.size(); ++spot)
      yardSpots[static_cast<std::size_t>(colour)][spot] = canvasPoint(turned(kYard[spot], colour));
  }
}

}  // namespace rules::contest

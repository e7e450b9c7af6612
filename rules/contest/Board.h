#pragma once
// The contest board as data: a ring of 52 squares shared by four colours, each colour's home
// stretch and home, the protected squares, the yards, and where every square sits on the
// 720 x 1280 portrait canvas of the unturned board. Colour 0 has its yard at the bottom left;
// colours 1, 2 and 3 follow it along the ring, a quarter turn clockwise each. Movement never
// computes geometry: it walks route indices.

#include <array>
#include <cstdint>

namespace rules::contest {

using SquareId = std::uint8_t;

// A point on the portrait canvas, x to the right, y downwards.
struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

namespace board_detail {

inline constexpr float kBoardCellSize = 46;
inline constexpr Point kBoardCentre{360, 640};
inline constexpr int kBoardHomeSquares = 6;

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
constexpr std::array<Cell, kBoardHomeSquares> kHomeStretch{
    {{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 8}}};
constexpr std::array<Cell, 4> kYard{{{2, 10}, {4, 10}, {2, 12}, {4, 12}}};
// Protected, by index within a colour's ring quarter: its start square and the star square
// eight squares on, where the previous colour's pawns come round the corner.
constexpr int kStartOffset = 0;
constexpr int kStarOffset = 8;

// The cell turned by a quarter turn clockwise per colour about the grid's middle: the bottom
// arm becomes the left one, then the top, then the right.
constexpr Cell turned(Cell cell, int colour) {
  for (int i = 0; i < colour; ++i) {
    const int dx = cell.column - kGridMiddle;
    const int dy = cell.row - kGridMiddle;
    cell = {kGridMiddle - dy, kGridMiddle + dx};
  }
  return cell;
}

constexpr Point canvasPoint(Cell cell) {
  return {kBoardCentre.x + static_cast<float>(cell.column - kGridMiddle) * kBoardCellSize,
          kBoardCentre.y + static_cast<float>(cell.row - kGridMiddle) * kBoardCellSize};
}

}  // namespace board_detail

struct Square {
  Point position;
  bool isProtected = false;  // nobody is captured here and no pair forms; a pair splits here
};

class Board {
 public:
  static constexpr int kColours = 4;
  static constexpr int kRingSquares = 52;
  static constexpr int kRouteLength = 57;  // start square ... home
  // The last six route positions: the home stretch and home.
  static constexpr int kHomeSquares = board_detail::kBoardHomeSquares;
  static constexpr int kHomeIndex = kRouteLength - 1;
  static constexpr int kSquares = kRingSquares + kColours * kHomeSquares;
  static constexpr float kCellSize = board_detail::kBoardCellSize;  // a square's side on the canvas
  static constexpr Point kCentre = board_detail::kBoardCentre;      // the middle of the board

  std::array<Square, kSquares> squares{};
  std::array<std::array<SquareId, kRouteLength>, kColours> routes{};
  std::array<std::array<Point, 4>, kColours> yardSpots{};

  // The one board every contest table plays on, built while compiling.
  static const Board& instance();

  // Square at a route index (0 ... kHomeIndex) of a colour; index must be in range.
  SquareId squareAt(int colour, int index) const {
    return routes[static_cast<std::size_t>(colour)][static_cast<std::size_t>(index)];
  }
  bool isProtected(SquareId square) const { return squares[square].isProtected; }

 private:
  constexpr Board() {
    using namespace board_detail;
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
        route[static_cast<std::size_t>(i)] =
            static_cast<SquareId>((colour * quarter + i) % kRingSquares);
      for (int i = 0; i < kHomeSquares; ++i) {
        const auto id = static_cast<SquareId>(kRingSquares + colour * kHomeSquares + i);
        route[static_cast<std::size_t>(ringPart + i)] = id;
        squares[id].position =
            canvasPoint(turned(kHomeStretch[static_cast<std::size_t>(i)], colour));
      }
      // Home is protected so that pawns arriving there never form a pair, and a pair arriving
      // there splits into two pawns home.
      squares[route[kHomeIndex]].isProtected = true;
      for (std::size_t spot = 0; spot < kYard.size(); ++spot)
        yardSpots[static_cast<std::size_t>(colour)][spot] =
            canvasPoint(turned(kYard[spot], colour));
    }
  }
};

inline const Board& Board::instance() {
  static constexpr Board board;
  return board;
}

}  // namespace rules::contest

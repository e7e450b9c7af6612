#pragma once
// The contest board as data: a ring of 52 squares shared by four colours, each colour's home
// stretch and home, the protected squares, the yards, and where every square sits on the
// 720 x 1280 portrait canvas. Movement never computes geometry: it walks route indices.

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

// The four colours in the order their quarters follow each other along the ring, starting
// with the one whose yard is at the bottom left of the unturned board.
enum class Colour : std::uint8_t { yellow = 0, green = 1, red = 2, irisBlue = 3 };

struct Square {
  Point position;
  bool isProtected = false;  // nobody is captured here and no pair forms; a pair splits here
};

class Board {
 public:
  static constexpr int kColours = 4;
  static constexpr int kRingSquares = 52;
  static constexpr int kRouteLength = 57;     // start square ... home
  static constexpr int kHomeSquares = 6;      // the last six route positions: stretch and home
  static constexpr int kHomeIndex = kRouteLength - 1;
  static constexpr int kSquares = kRingSquares + kColours * kHomeSquares;
  static constexpr float kCellSize = 46;      // side of one square in canvas units
  static constexpr Point kCentre{360, 640};   // the middle of the board on the canvas

  std::array<Square, kSquares> squares{};
  std::array<std::array<SquareId, kRouteLength>, kColours> routes{};
  std::array<std::array<Point, 4>, kColours> yardSpots{};

  // The one board every contest table plays on.
  static const Board& instance();

  // Square at a route index (0 ... kHomeIndex) of a colour; index must be in range.
  SquareId squareAt(int colour, int index) const {
    return routes[static_cast<std::size_t>(colour)][static_cast<std::size_t>(index)];
  }
  bool isProtected(SquareId square) const { return squares[square].isProtected; }

 private:
  Board();
};

}  // namespace rules::contest

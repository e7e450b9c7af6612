#pragma once
// The squares of one board and, for each seat position, the route its pawns walk. Movement
// never computes geometry: it walks indices along these routes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rules::socket {

using SquareId = std::uint8_t;

// A point on the 720 x 1280 portrait canvas, x to the right, y downwards.
struct Point {
  float x = 0;
  float y = 0;
};

struct Square {
  Point position;
  float rotation = 0;       // degrees a pawn resting here is turned by
  std::string group;        // "Ring", "Home" or "Center"
  bool isStar = false;      // safe square: nobody is captured here
  bool isArrowStart = false;
  int arrowSteps = 1;       // squares an arrow starting here carries a pawn forward
  bool isFinal = false;     // in the group "Center": arriving here finishes a pawn
};

// One panel of the board and the route of its pawns.
struct SeatPosition {
  // Start square, the ring squares passed, then six home squares ending on the final square.
  std::vector<SquareId> route;
  SquareId pathQuick = 0;   // ring square walked between two laps in the quick variant
  SquareId arrowPath = 0;   // the seat's own arrow square: only this seat rides its length-3 arrow
  std::array<Point, 4> yardSpots{};

  SquareId start() const { return route.front(); }
  SquareId finalSquare() const { return route.back(); }
  // Squares of the route before the home stretch (the quick variant's first lap).
  std::uint32_t ringPart() const { return static_cast<std::uint32_t>(route.size()) - 6; }
};

class BoardLayout {
 public:
  static constexpr int kHomeSquares = 6;
  static constexpr int kMaxSquares = 128;  // no board has more squares than this
  static constexpr float kCanvasWidth = 720;
  static constexpr float kCanvasHeight = 1280;

  std::string name;
  float cellSize = 0;                  // side of one square in canvas units
  std::vector<Square> squares;         // indexed by SquareId
  std::vector<SquareId> ring;          // every ring square, in walking order
  std::vector<SeatPosition> positions; // indexed by seat position

  // Cross-shaped board for two to four seats.
  static const BoardLayout& fourSeat();
  // Six-armed board for five and six seats.
  static const BoardLayout& sixSeat();
  // The board used by a table of seatCount seats: four-seat below five, else six-seat.
  static const BoardLayout& forSeatCount(int seatCount);
};

}  // namespace rules::socket

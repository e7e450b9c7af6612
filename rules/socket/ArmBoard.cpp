#include "rules/socket/ArmBoard.h"

#include <cmath>
#include <numbers>

namespace rules::socket {
namespace {

// Walking order of one arm's ring squares: out along one side, across the tip, back in along
// the other side. The middle lane below the tip is the home stretch of the arm's seat.
constexpr int kArmSquares = 13;
constexpr int kRows = 6;
constexpr int kTip = 6;
constexpr int kPathQuick = 7;   // first square back in: the one just before the start square
constexpr int kStart = 8;
constexpr int kStarAhead = 8;   // the usual star sits eight squares after every start square
constexpr int kSharedArrow = 10;
constexpr int kSharedArrowSteps = 2;
constexpr int kOwnArrow = 1;    // on the seat's last side before home, so it speeds the owner in
constexpr int kOwnArrowSteps = 3;

struct Cell {
  float row;   // rows out from the arm's innermost row
  float lane;  // -1 outward lane, 0 middle, +1 inward lane
};

Cell ringCell(int k) {
  if (k < kTip) return {static_cast<float>(k), -1};
  if (k == kTip) return {kRows - 1, 0};
  return {static_cast<float>(kArmSquares - 1 - k), 1};
}

class Geometry {
 public:
  Geometry(const ArmBoardShape& shape, int arm)
      : shape_(shape),
        angle_((shape.firstArmDegrees + 360.0f * static_cast<float>(arm) /
                                            static_cast<float>(shape.arms)) *
               std::numbers::pi_v<float> / 180.0f) {}

  // Canvas point at a distance (cells) along the arm and a lane offset (cells) across it.
  Point at(float distance, float lane) const {
    const float ux = std::cos(angle_), uy = std::sin(angle_);
    return {shape_.centre.x + shape_.cell * (distance * ux - lane * uy),
            shape_.centre.y + shape_.cell * (distance * uy + lane * ux)};
  }

  Point ring(int k) const {
    const Cell c = ringCell(k);
    return at(shape_.innerRow + c.row, c.lane);
  }

  // Square cells look alike every 90 degrees, so pawns stay within 45 degrees of upright.
  float rotation() const {
    float degrees = std::fmod(angle_ * 180.0f / std::numbers::pi_v<float> - 90.0f, 90.0f);
    if (degrees > 45.0f) degrees -= 90.0f;
    if (degrees <= -45.0f) degrees += 90.0f;
    return std::abs(degrees) < 1e-3f ? 0.0f : degrees;
  }

  // Yard spots sit between this arm and the next one, in a square turned like the arm.
  std::array<Point, 4> yardSpots() const {
    const float half = std::numbers::pi_v<float> / static_cast<float>(shape_.arms);
    const Point middle{std::cos(angle_ + half) * shape_.yardDistance,
                       std::sin(angle_ + half) * shape_.yardDistance};
    const float ux = std::cos(angle_), uy = std::sin(angle_);
    std::array<Point, 4> spots{};
    const float s = shape_.yardSpread;
    const float signs[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const float along = signs[i][0] * s, across = signs[i][1] * s;
      spots[static_cast<std::size_t>(i)] = {
          shape_.centre.x + shape_.cell * (middle.x + along * ux - across * uy),
          shape_.centre.y + shape_.cell * (middle.y + along * uy + across * ux)};
    }
    return spots;
  }

 private:
  const ArmBoardShape& shape_;
  float angle_;
};

SquareId addSquare(BoardLayout& board, Point position, float rotation, const char* group) {
  Square square;
  square.position = position;
  square.rotation = rotation;
  square.group = group;
  square.isFinal = square.group == "Center";
  board.squares.push_back(square);
  return static_cast<SquareId>(board.squares.size() - 1);
}

}  // namespace

BoardLayout buildArmBoard(const ArmBoardShape& shape) {
  BoardLayout board;
  board.name = shape.name;
  board.cellSize = shape.cell;
  const int arms = shape.arms;
  const int ringSize = arms * kArmSquares;

  for (int arm = 0; arm < arms; ++arm) {
    const Geometry geometry(shape, arm);
    for (int k = 0; k < kArmSquares; ++k)
      board.ring.push_back(addSquare(board, geometry.ring(k), geometry.rotation(), "Ring"));
  }
  auto ringSquare = [&](int index) -> Square& {
    return board.squares[board.ring[static_cast<std::size_t>(index % ringSize)]];
  };

  for (int arm = 0; arm < arms; ++arm) {
    const Geometry geometry(shape, arm);
    const int base = arm * kArmSquares;
    ringSquare(base + kStart).isStar = true;
    ringSquare(base + kStart + kStarAhead).isStar = true;
    ringSquare(base + kSharedArrow).isArrowStart = true;
    ringSquare(base + kSharedArrow).arrowSteps = kSharedArrowSteps;
    ringSquare(base + kOwnArrow).isArrowStart = true;
    ringSquare(base + kOwnArrow).arrowSteps = kOwnArrowSteps;

    SeatPosition seat;
    // Start square and the ring up to this arm's tip, where the home stretch turns in.
    for (int j = 0; j < ringSize - 1; ++j)
      seat.route.push_back(board.ring[static_cast<std::size_t>((base + kStart + j) % ringSize)]);
    for (int row = kRows - 2; row >= 0; --row)
      seat.route.push_back(addSquare(board, geometry.at(shape.innerRow + static_cast<float>(row), 0),
                                     geometry.rotation(), "Home"));
    seat.route.push_back(addSquare(board, geometry.at(shape.finalRow, 0), geometry.rotation(),
                                   "Center"));
    seat.pathQuick = board.ring[static_cast<std::size_t>(base + kPathQuick)];
    seat.arrowPath = board.ring[static_cast<std::size_t>(base + kOwnArrow)];
    seat.yardSpots = geometry.yardSpots();
    board.positions.push_back(std::move(seat));
  }
  return board;
}

}  // namespace rules::socket

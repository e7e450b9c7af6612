#include "app/platform/sdl/LayoutPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "rules/socket/BoardLayout.h"

namespace sdl {
namespace {

using rules::socket::BoardLayout;
using rules::socket::Point;

constexpr float kArmHalfWidth = 1.5f;  // cells from an arm's axis to its edge
constexpr float kYardFill = 0.92f;     // share of the free room a yard takes
constexpr float kSpotSide = 1.0f;      // cells: the picture of a yard spot
constexpr float kWellRim = 0.1f;       // cells of white middle left around the spots
constexpr float kWellShare = 0.68f;    // the white middle's share of a roomy yard
constexpr float kMaxWellShare = 0.78f; // its share at most, so that the yard's colour shows
constexpr float kMargin = 4;           // canvas units of board around the outermost square

float length(engine::Vec2 v) { return std::hypot(v.x, v.y); }
float cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// The layout's points are canvas units from the top-left corner, y down.
engine::Vec2 from_top_left(Point p) {
  return {p.x - BoardLayout::kCanvasWidth / 2, BoardLayout::kCanvasHeight / 2 - p.y};
}

// Final squares lie one per arm around the centre, so their mean is the centre.
engine::Vec2 centre_of(const BoardLayout& layout) {
  engine::Vec2 sum{};
  for (const auto& seat : layout.positions) sum = sum + from_top_left(layout.squares[seat.finalSquare()].position);
  return sum * (1.0f / static_cast<float>(std::max<std::size_t>(layout.positions.size(), 1)));
}

struct YardSides {
  float yard = 0;
  float well = 0;
};

// Sides of a yard between the arm of `seat` and the next and of its white middle. The middle
// holds the four spots with a rim to spare; the yard is the largest square turned like the arm
// that keeps clear of both arms, but never so small that its colour cannot show around the
// middle.
YardSides yard_sides(const BoardLayout& layout, std::size_t seat, engine::Vec2 centre, engine::Vec2 yard) {
  const std::size_t next = (seat + 1) % layout.positions.size();
  const float cell = layout.cellSize;
  auto axis = [&](std::size_t p) {
    const engine::Vec2 d = from_top_left(layout.squares[layout.positions[p].finalSquare()].position) - centre;
    return d * (1.0f / std::max(length(d), 1e-3f));
  };
  const engine::Vec2 own = axis(seat);
  const engine::Vec2 other = axis(next);
  const engine::Vec2 offset = yard - centre;
  const float room = std::min(std::abs(cross(own, offset)), std::abs(cross(other, offset))) - kArmHalfWidth * cell;
  // A square's half extent across a line at angle a to its sides is s (|cos a| + |sin a|) / 2.
  const float a = std::acos(std::clamp(own.x * other.x + own.y * other.y, -1.0f, 1.0f));
  const float reach = std::max(0.5f, (std::abs(std::cos(a)) + std::abs(std::sin(a))) / 2);
  // The four spots sit at the corners of a smaller square turned like the yard.
  const float spots = std::numbers::sqrt2_v<float> * length(from_top_left(layout.positions[seat].yardSpots[0]) - yard) +
                      (kSpotSide + kWellRim) * cell;
  const float side = std::max(kYardFill * room / reach, spots / kMaxWellShare);
  return {side, std::max(spots, kWellShare * side)};
}

engine::Vec2 heading(float degrees) {
  const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(turn), std::sin(turn)};
}

// The notch between squares `from` and `to` of the track when they are turned apart: bounded
// by the sides they face each other with, which meet on the inside of the bend, and closed
// across their outer corners. Nothing when the two are turned alike.
std::optional<std::array<engine::Vec2, 3>> bend_between(const BoardSquare& from, const BoardSquare& to, float cell) {
  struct Side {
    engine::Vec2 middle;
    engine::Vec2 along;
  };
  auto facing = [cell](const BoardSquare& square, engine::Vec2 towards) {
    Side best{};
    float closest = -2;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const engine::Vec2 normal = heading(square.rotation + 90.0f * static_cast<float>(quarter));
      const float dot = normal.x * towards.x + normal.y * towards.y;
      if (dot > closest) {
        closest = dot;
        best = {square.position + normal * (cell / 2), {-normal.y, normal.x}};
      }
    }
    return best;
  };
  // Squares look alike every quarter turn: the cross's diagonal steps meet corner to corner.
  if (std::abs(std::remainder(from.rotation - to.rotation, 90.0f)) < 0.01f) return std::nullopt;
  const engine::Vec2 gap = to.position - from.position;
  const Side a = facing(from, gap);
  const Side b = facing(to, gap * -1.0f);
  const float turn = cross(a.along, b.along);
  if (std::abs(turn) < 1e-3f) return std::nullopt;
  // Where the two sides' lines cross, and each side's corner farther from it.
  const engine::Vec2 meet = a.middle + a.along * (cross(b.middle - a.middle, b.along) / turn);
  auto far_corner = [&](const Side& side) {
    const engine::Vec2 one = side.middle + side.along * (cell / 2);
    const engine::Vec2 other = side.middle - side.along * (cell / 2);
    return length(one - meet) > length(other - meet) ? one : other;
  };
  return std::array<engine::Vec2, 3>{meet, far_corner(a), far_corner(b)};
}

}  // namespace

engine::Vec2 board_centre(const BoardLayout& layout) { return centre_of(layout); }

BoardPlan plan_of(const BoardLayout& layout) {
  BoardPlan plan;
  const engine::Vec2 centre = centre_of(layout);
  auto local = [&](Point p) { return from_top_left(p) - centre; };
  plan.seats = static_cast<int>(layout.positions.size());
  plan.cell = layout.cellSize;
  plan.squares.resize(layout.squares.size());
  engine::Vec2 reach{};  // how far the drawing goes from the centre each way
  auto cover = [&reach](engine::Vec2 at, float side, float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float half = side / 2 * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
    reach = {std::max(reach.x, std::abs(at.x) + half), std::max(reach.y, std::abs(at.y) + half)};
  };
  for (std::size_t id = 0; id < layout.squares.size(); ++id) {
    const auto& square = layout.squares[id];
    BoardSquare& drawn = plan.squares[id];
    drawn.position = local(square.position);
    // The layout turns clockwise on a y-down canvas: the same turn counter-clockwise, y up.
    drawn.rotation = -square.rotation;
    drawn.kind = square.isStar ? SquareKind::Star : SquareKind::Ring;
    cover(drawn.position, plan.cell, drawn.rotation);
  }
  float inner = 0;  // distance of the innermost home squares from the centre
  for (std::size_t seat = 0; seat < layout.positions.size(); ++seat) {
    const auto& position = layout.positions[seat];
    const int owner = static_cast<int>(seat);
    plan.squares[position.start()].kind = SquareKind::Start;
    plan.squares[position.start()].seat = owner;
    const auto home = position.route.end() - BoardLayout::kHomeSquares;
    for (auto it = home; it != position.route.end(); ++it) {
      plan.squares[*it].kind = it + 1 == position.route.end() ? SquareKind::Final : SquareKind::Home;
      plan.squares[*it].seat = owner;
    }
    inner = std::max(inner, length(plan.squares[*(position.route.end() - 2)].position));
    plan.squares[position.arrowPath].seat = owner;  // the seat's own arrow wears its colour
    engine::Vec2 yard{};
    for (const Point spot : position.yardSpots) yard = yard + local(spot);
    yard = yard * 0.25f;
    const YardSides sides = yard_sides(layout, seat, centre, yard + centre);
    const float turn = -layout.squares[position.finalSquare()].rotation;
    plan.yards.push_back({yard, sides.yard, sides.well, turn, owner});
    cover(yard, sides.yard, turn);
  }
  const std::size_t ring = layout.ring.size();
  for (std::size_t i = 0; i < ring; ++i) {
    const BoardSquare& from = plan.squares[layout.ring[i]];
    const BoardSquare& to = plan.squares[layout.ring[(i + 1) % ring]];
    if (auto bend = bend_between(from, to, plan.cell)) plan.bends.push_back(*bend);
  }
  for (std::size_t i = 0; i < ring; ++i) {
    const auto& square = layout.squares[layout.ring[i]];
    if (!square.isArrowStart) continue;
    BoardSquare& drawn = plan.squares[layout.ring[i]];
    for (int step = 1; step <= square.arrowSteps; ++step) {
      drawn.arrow.push_back(plan.squares[layout.ring[(i + static_cast<std::size_t>(step)) % ring]].position);
    }
  }
  // The centre polygon's sides meet the arms half a square inside their innermost home squares.
  const float half_turn = std::numbers::pi_v<float> / static_cast<float>(std::max(plan.seats, 2));
  plan.centre_radius = (inner - plan.cell / 2) / std::cos(half_turn);
  plan.extent = (reach + engine::Vec2{kMargin, kMargin}) * 2.0f;
  return plan;
}

}  // namespace sdl

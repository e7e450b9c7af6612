/*
 * Turns a board plan into one of three pictures: the full board, the arrows alone or the outlines
 * alone. Each public function hands a painting callback to painted(), which checks the plan, makes
 * the surface and supplies a Painter and a Frame. The callbacks pass plan positions through Frame
 * and work in art units from there, while the Painter applies the detail. Nothing is kept between
 * calls, and what is painted later covers what came before, so the order of the steps shapes the
 * picture.
 */
#include "app/platform/sdl/BoardPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/sdl/Painter.h"

namespace sdl {
namespace {

// Longest side in pixels, after detail: 720 units pass at detail 4 (2880) and are refused at 6
// (4320).
constexpr float kMaxExtent = 4096;
constexpr Rgba kBoardPaper{246, 241, 228, 255};
constexpr Rgba kInk{58, 58, 66, 255};
constexpr Rgba kSquarePaper{255, 255, 255, 255};
constexpr Rgba kStarGrey{150, 150, 160, 255};

// Returns the first problem found, or nothing when the plan can be painted. The size tests ask for
// "greater than zero", which NaN fails too, so a NaN size is refused along with zero and negative
// ones.
std::optional<std::string> check(const BoardPlan& plan, std::span<const Rgba> colors, float detail) {
  if (plan.seats < 2 || plan.seats > 8) return "the seat count must be 2 to 8";
  const bool sizes_ok = plan.extent.x > 0 && plan.extent.y > 0 && plan.cell > 0 && detail > 0;
  if (!sizes_ok) return "the board's size, square size and detail must be positive";
  if (plan.extent.x * detail > kMaxExtent || plan.extent.y * detail > kMaxExtent) return "the board picture would be too large";
  if (colors.size() < static_cast<std::size_t>(plan.seats)) return "a colour is needed for every seat";
  for (const BoardSquare& square : plan.squares) {
    if (square.seat < -1 || square.seat >= plan.seats) return "a square names a seat the board does not have";
    if (!std::isfinite(square.position.x) || !std::isfinite(square.position.y)) return "a square lies at no position";
  }
  for (const BoardYard& yard : plan.yards) {
    if (yard.seat < 0 || yard.seat >= plan.seats) return "a yard names a seat the board does not have";
  }
  return std::nullopt;
}

// Canvas units about the picture's centre (y up) to art units from its top-left corner (y down).
class Frame {
 public:
  explicit Frame(const BoardPlan& plan) : half_(plan.extent * 0.5f) {}
  // On a 720 x 720 board the centre (0, 0) lands at (360, 360), and (-100, 200) at (260, 160).
  Vec2 operator()(Vec2 p) const { return {half_.x + p.x, half_.y - p.y}; }

 private:
  Vec2 half_;
};

// A seat of -1, or one beyond the colours, gets grey, so a Start or Home square that names no seat
// is still painted.
Rgba seat_paint(std::span<const Rgba> colors, int seat) {
  return seat >= 0 && static_cast<std::size_t>(seat) < colors.size() ? colors[static_cast<std::size_t>(seat)] : kStarGrey;
}

Vec2 direction(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(radians), std::sin(radians)};
}

void paint_square(Painter& painter, const Frame& frame, const BoardPlan& plan, const BoardSquare& square,
                  std::span<const Rgba> colors) {
  const Vec2 at = frame(square.position);
  const float cell = plan.cell;
  // Canvas turns count counter-clockwise; the painter's clockwise in art space.
  const float turn = -square.rotation;
  const bool seat_coloured = square.kind == SquareKind::Start || square.kind == SquareKind::Home;
  const Rgba paper = seat_coloured ? seat_paint(colors, square.seat) : kSquarePaper;
  // The ink goes down first and the smaller paper over it, leaving a border of 0.05 cell on each
  // side: 2.3 units for a cell of 46.
  painter.fill_rounded_rect(at, {cell * 0.98f, cell * 0.98f}, cell * 0.14f, kInk.with_alpha(150), turn);
  painter.fill_rounded_rect(at, {cell * 0.88f, cell * 0.88f}, cell * 0.1f, paper, turn);
  if (square.kind == SquareKind::Star || square.kind == SquareKind::Start) {
    const Rgba star = square.kind == SquareKind::Start ? kWhite : kStarGrey;
    painter.fill_polygon(star_points(at, cell * 0.36f, cell * 0.15f, turn), star);
  }
}

// Paper under the notch between two squares turned apart, edged across its open side; the
// squares painted over it draw the sides it shares with them.
void paint_bend(Painter& painter, const Frame& frame, const BoardPlan& plan, const std::array<Vec2, 3>& bend) {
  // The order of the points matters: the line runs from the second to the third, so the first must
  // be the corner where the two squares meet.
  const std::array<Vec2, 3> corners{frame(bend[0]), frame(bend[1]), frame(bend[2])};
  painter.fill_polygon(corners, kSquarePaper);
  painter.line(corners[1], corners[2], plan.cell * 0.06f, kInk.with_alpha(150));
}

// The centre polygon cut into one triangle per seat, each facing its seat's home stretch.
void paint_centre(Painter& painter, const Frame& frame, const BoardPlan& plan, std::span<const Rgba> colors) {
  // Half the angle of one seat's triangle: 45 degrees for four seats, 30 for six.
  const float half = 180.0f / static_cast<float>(plan.seats);
  const Vec2 centre = frame(plan.centre);
  std::vector<Vec2> outline;
  for (int seat = 0; seat < plan.seats; ++seat) {
    Vec2 sum{};
    int count = 0;
    for (const BoardSquare& square : plan.squares) {
      if (square.kind == SquareKind::Final && square.seat == seat) {
        sum = sum + frame(square.position);
        ++count;
      }
    }
    // A seat without Final squares gets neither a triangle nor a dividing line.
    if (count == 0) continue;
    const Vec2 towards = sum * (1.0f / static_cast<float>(count)) - centre;
    // Measured between points already in art space, so the angle and direction() agree with y
    // pointing down. With four seats, a seat straight below the centre faces 90 degrees and its
    // corners lie at 45 and 135.
    const float facing = std::atan2(towards.y, towards.x) * 180.0f / std::numbers::pi_v<float>;
    const Vec2 a = centre + direction(facing - half) * plan.centre_radius;
    const Vec2 b = centre + direction(facing + half) * plan.centre_radius;
    const std::array<Vec2, 3> triangle{centre, a, b};
    painter.fill_polygon(triangle, seat_paint(colors, seat));
    // One corner per seat is enough when the seats are evenly spread: this triangle's `b` is then
    // the next one's `a`.
    outline.push_back(a);
  }
  // Drawn after all the triangles, so that none of them covers a line; the circle and star then
  // hide where the lines meet.
  for (const Vec2 corner : outline) painter.line(centre, corner, plan.cell * 0.06f, kWhite);
  painter.fill_circle(centre, plan.cell * 0.45f, kWhite);
  painter.fill_polygon(star_points(centre, plan.cell * 0.36f, plan.cell * 0.15f), Rgba{247, 196, 25, 255});
}

void paint_arrow(Painter& painter, const Frame& frame, const BoardPlan& plan, const BoardSquare& square,
                 std::span<const Rgba> colors) {
  std::vector<Vec2> path{frame(square.position)};
  for (const Vec2 p : square.arrow) path.push_back(frame(p));
  const Vec2 tip = path.back();
  // Needs at least two points, so the square's arrow must not be empty; paint_board_arrows() skips
  // squares without one.
  const Vec2 before = path[path.size() - 2];
  const Vec2 along = tip - before;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Two equal last points give the head no direction, and dividing by the length would fail, so no
  // arrow is drawn.
  if (length <= 0) return;
  const Vec2 unit = along * (1.0f / length);
  const Vec2 side{-unit.y, unit.x};
  const float head = plan.cell * 0.42f;
  const Vec2 head_base = tip - unit * head;
  // The shaft stops at the base of the head; run to the tip, its thick stroke would show beside
  // the point.
  path.back() = head_base;
  const Rgba paint = square.seat >= 0 ? seat_paint(colors, square.seat) : kWhite;
  const std::array<Vec2, 3> outer{tip + unit * (plan.cell * 0.08f), head_base + side * (head * 0.75f) - unit * 3.0f,
                                  head_base - side * (head * 0.75f) - unit * 3.0f};
  const std::array<Vec2, 3> inner{tip, head_base + side * (head * 0.55f), head_base - side * (head * 0.55f)};
  // Both ink shapes come before both coloured ones, so that the head's ink does not cut across the
  // coloured shaft. The strokes leave 0.06 cell of ink on each side.
  painter.stroke_polyline(path, plan.cell * 0.3f, kInk);
  painter.fill_polygon(outer, kInk);
  painter.stroke_polyline(path, plan.cell * 0.18f, paint);
  painter.fill_polygon(inner, paint);
}

// A picture of the board's size, checked and cleared, handed to `paint` with its frame.
template <class Paint>
ludo::Result<SurfacePtr> painted(const BoardPlan& plan, std::span<const Rgba> colors, float detail, const Paint& paint) {
  // Checked before the size is turned into pixels, so neither side of the surface can exceed 4096.
  if (auto problem = check(plan, colors, detail)) return ludo::error(*problem);
  SurfacePtr surface = make_rgba_surface(static_cast<int>(std::lround(plan.extent.x * detail)),
                                         static_cast<int>(std::lround(plan.extent.y * detail)));
  if (!surface) return ludo::error(std::string("no memory for the board picture: ") + SDL_GetError());
  Painter painter(*surface, detail);
  paint(painter, Frame(plan));
  return surface;
}

}  // namespace

// The seat count is clamped before it sizes the colour list, since the checks run only later: -3
// would otherwise become a huge unsigned size. The clamp hides no bad count, because check() looks
// at plan.seats itself.
ludo::Result<SurfacePtr> paint_board_lines(const BoardPlan& plan, float detail) {
  // The outlines wear no seat colour; one colour per seat only satisfies the plan's checks.
  const std::vector<Rgba> colors(static_cast<std::size_t>(std::clamp(plan.seats, 0, 8)), kInk);
  return painted(plan, colors, detail, [&](Painter& painter, const Frame& frame) {
    const Vec2 middle = plan.extent * 0.5f;
    painter.stroke_rounded_rect(middle, plan.extent, plan.cell * 0.6f, 3, kInk.with_alpha(200));
    const float side = plan.cell * 0.96f;
    for (const BoardSquare& square : plan.squares) {
      // Final squares lie under the centre's triangles, so they get no outline here and no square
      // in paint_board().
      if (square.kind == SquareKind::Final) continue;
      painter.stroke_rounded_rect(frame(square.position), {side, side}, plan.cell * 0.12f, 1.5f, kInk.with_alpha(170),
                                  -square.rotation);
    }
  });
}

// Paints from the bottom up: rim and paper, yards, bends, squares, centre. Bends must come before
// the squares, whose borders draw the sides they share, and the centre last, over the inner ends
// of the home stretches.
ludo::Result<SurfacePtr> paint_board(const BoardPlan& plan, std::span<const Rgba> colors, float detail) {
  return painted(plan, colors, detail, [&](Painter& painter, const Frame& frame) {
    const Vec2 middle = plan.extent * 0.5f;
    painter.fill_rounded_rect(middle, plan.extent, plan.cell * 0.6f, kInk);
    // Eight units smaller in both directions, which leaves an ink rim four units wide.
    painter.fill_rounded_rect(middle, plan.extent - Vec2{8, 8}, plan.cell * 0.5f, kBoardPaper);
    for (const BoardYard& yard : plan.yards) {
      const Vec2 at = frame(yard.centre);
      const Rgba paint = seat_paint(colors, yard.seat);
      painter.fill_rounded_rect(at, {yard.size, yard.size}, plan.cell * 0.5f, paint.darker(0.25f), -yard.rotation);
      painter.fill_rounded_rect(at, {yard.size * 0.94f, yard.size * 0.94f}, plan.cell * 0.45f, paint, -yard.rotation);
      painter.fill_rounded_rect(at, {yard.well, yard.well}, plan.cell * 0.35f, kWhite, -yard.rotation);
    }
    for (const auto& bend : plan.bends) paint_bend(painter, frame, plan, bend);
    for (const BoardSquare& square : plan.squares) {
      if (square.kind != SquareKind::Final) paint_square(painter, frame, plan, square, colors);
    }
    paint_centre(painter, frame, plan, colors);
  });
}

ludo::Result<SurfacePtr> paint_board_arrows(const BoardPlan& plan, std::span<const Rgba> colors, float detail) {
  return painted(plan, colors, detail, [&](Painter& painter, const Frame& frame) {
    for (const BoardSquare& square : plan.squares) {
      if (!square.arrow.empty()) paint_arrow(painter, frame, plan, square, colors);
    }
  });
}

}  // namespace sdl

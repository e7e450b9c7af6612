#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/SeatColors.h"
#include "app/platform/ui/Sprite.h"
#include "rules/socket/BoardLayout.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using rules::socket::BoardLayout;
using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::near;
using sdl_test::Vec2;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kStarGrey{150, 150, 160, 255};
constexpr int kTolerance = 14;

Vec2 on_canvas(rules::socket::Point p) {
  return {p.x - BoardLayout::kCanvasWidth / 2, BoardLayout::kCanvasHeight / 2 - p.y};
}

// `offset` turned counter-clockwise by `degrees`.
Vec2 turned(Vec2 offset, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {offset.x * std::cos(a) - offset.y * std::sin(a), offset.x * std::sin(a) + offset.y * std::cos(a)};
}

struct Board {
  const BoardLayout& layout;
  std::string picture;
  sdl::BoardKind kind;
  int own;  // the player's colour: position 0 wears it
};

// The board alone on a fresh device, with its arrow overlay when asked.
Frame draw(const Board& board, bool arrows) {
  auto device = testing_support::make_app(testing_support::fresh_folder("sdl-board"));
  engine::Node& root = device->create_root("UI Root");
  const std::string colour(sdl::seat_color_name(board.own));
  std::vector<std::string> pictures{board.picture + colour};
  if (arrows) pictures.push_back(board.picture + ("arrows_" + colour));
  for (const std::string& picture : pictures) {
    engine::Node& node = root.add_child(picture);
    node.set_position(sdl::board_centre(board.layout));
    node.add_component<ui::Sprite>(picture);
  }
  sdl::RendererOptions options;
  (board.kind == sdl::BoardKind::FourSeat ? options.four_seat_board : options.six_seat_board) = sdl::plan_of(board.layout);
  return sdl_test::render(*device, pictures.back(), 720, 1280, options);
}

const Board kBoards[] = {
    {BoardLayout::fourSeat(), "board4p_", sdl::BoardKind::FourSeat, 1},
    {BoardLayout::sixSeat(), "board6p_", sdl::BoardKind::SixSeat, 2},
};

TEST(LayoutPlanTest, EverySquareOfTheRulesIsDrawnWhereTheRulesPutItInItsKind) {
  for (const Board& board : kBoards) {
    SCOPED_TRACE(board.picture);
    const BoardLayout& layout = board.layout;
    const Frame frame = draw(board, false);
    const sdl::BoardPlan plan = sdl::plan_of(layout);
    const int seats = static_cast<int>(layout.positions.size());
    std::vector<bool> seen(layout.squares.size(), false);
    for (int p = 0; p < seats; ++p) {
      SCOPED_TRACE("seat position " + std::to_string(p));
      const auto& seat = layout.positions[static_cast<std::size_t>(p)];
      const Rgba colour = sdl::seat_color_rgba(sdl::seat_color_at(board.own, p, seats));
      // The start square wears the seat's colour around its white star.
      const auto& start = layout.squares[seat.start()];
      EXPECT_PRED3(near, frame.at(on_canvas(start.position)), kWhite, kTolerance);
      const Vec2 beside = turned({0.41f * layout.cellSize, 0}, -start.rotation);
      EXPECT_PRED3(near, frame.at(on_canvas(start.position) + beside), colour, kTolerance);
      seen[seat.start()] = true;
      // The home stretch and the centre's triangle facing it.
      for (auto it = seat.route.end() - BoardLayout::kHomeSquares; it != seat.route.end(); ++it) {
        EXPECT_PRED3(near, frame.at(on_canvas(layout.squares[*it].position)), colour, kTolerance) << int{*it};
        seen[*it] = true;
      }
      // The yard around its spots: white in the middle, the seat's colour around it.
      Vec2 yard{};
      for (const auto spot : seat.yardSpots) yard = yard + on_canvas(spot) * 0.25f;
      const sdl::BoardYard& drawn = plan.yards[static_cast<std::size_t>(p)];
      EXPECT_PRED3(near, frame.at(yard), kWhite, kTolerance);
      EXPECT_PRED3(near, frame.at(yard + turned({0.42f * drawn.size, 0}, drawn.rotation)), colour, kTolerance);
    }
    // Every other square: a grey star on the safe ones, plain white paper on the rest.
    for (std::size_t id = 0; id < layout.squares.size(); ++id) {
      if (seen[id]) continue;
      const auto& square = layout.squares[id];
      EXPECT_PRED3(near, frame.at(on_canvas(square.position)), square.isStar ? kStarGrey : kWhite, kTolerance)
          << "square " << id;
    }
  }
}

TEST(LayoutPlanTest, ArrowsRunFromTheirStartSquaresInTheOwnersColour) {
  for (const Board& board : kBoards) {
    SCOPED_TRACE(board.picture);
    const BoardLayout& layout = board.layout;
    const Frame frame = draw(board, true);
    const int seats = static_cast<int>(layout.positions.size());
    for (int p = 0; p < seats; ++p) {
      // Halfway between the seat's own arrow square and the next ring square.
      const auto& seat = layout.positions[static_cast<std::size_t>(p)];
      const auto at = std::find(layout.ring.begin(), layout.ring.end(), seat.arrowPath) - layout.ring.begin();
      const auto next = layout.ring[static_cast<std::size_t>(at + 1) % layout.ring.size()];
      const Vec2 middle = (on_canvas(layout.squares[seat.arrowPath].position) + on_canvas(layout.squares[next].position)) * 0.5f;
      EXPECT_PRED3(near, frame.at(middle), sdl::seat_color_rgba(sdl::seat_color_at(board.own, p, seats)), kTolerance)
          << "seat position " << p;
    }
  }
}

// Every step of every route and of the ring runs over drawn track: along the segment between
// two consecutive squares' centres, and to either side of it as far as a square's straight
// sides reach (clear of the rounded corners), no bare board shows.
TEST(LayoutPlanTest, SixSeatTrackRunsUnbrokenFromSquareToSquare) {
  const Board& board = kBoards[1];
  const BoardLayout& layout = board.layout;
  const Frame frame = draw(board, false);
  constexpr Rgba kBoardPaper{246, 241, 228, 255};
  std::set<std::pair<rules::socket::SquareId, rules::socket::SquareId>> steps;
  for (std::size_t k = 0; k < layout.ring.size(); ++k)
    steps.emplace(layout.ring[k], layout.ring[(k + 1) % layout.ring.size()]);
  for (const auto& seat : layout.positions)
    for (std::size_t k = 0; k + 1 < seat.route.size(); ++k) steps.emplace(seat.route[k], seat.route[k + 1]);
  for (const auto& [from, to] : steps) {
    const Vec2 a = on_canvas(layout.squares[from].position);
    const Vec2 b = on_canvas(layout.squares[to].position);
    const Vec2 along = b - a;
    const float length = std::hypot(along.x, along.y);
    ASSERT_GT(length, 0.0f);
    const Vec2 across = Vec2{-along.y, along.x} * (0.3f * layout.cellSize / length);
    for (float t = 0; t <= 1.0f; t += 0.125f) {
      for (const float side : {-1.0f, 0.0f, 1.0f}) {
        const Vec2 point = a + along * t + across * side;
        EXPECT_FALSE(near(frame.at(point), kBoardPaper, 6))
            << "from square " << int{from} << " to " << int{to} << " at " << t << ", side " << side;
      }
    }
  }
}

// The cross's squares all face alike and meet edge to edge or corner to corner: nothing is
// drawn between them.
TEST(LayoutPlanSizeTest, FourSeatTrackHasNoBends) { EXPECT_TRUE(sdl::plan_of(BoardLayout::fourSeat()).bends.empty()); }

TEST(LayoutPlanSizeTest, BoardPicturesFitTheCanvasWidth) {
  for (const BoardLayout* layout : {&BoardLayout::fourSeat(), &BoardLayout::sixSeat()}) {
    const sdl::BoardPlan plan = sdl::plan_of(*layout);
    EXPECT_EQ(plan.squares.size(), layout->squares.size());
    EXPECT_LE(plan.extent.x, BoardLayout::kCanvasWidth) << layout->name;
    EXPECT_GT(plan.extent.x, 14 * layout->cellSize) << layout->name;
  }
}

}  // namespace

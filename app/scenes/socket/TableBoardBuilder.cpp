#include "app/scenes/socket/TableBoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/Canvas.h"
#include "app/scenes/socket/SeatPanelBuilder.h"
#include "app/socket/table/LudoPathController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"
#include "rules/socket/BoardLayout.h"

namespace scenes {
namespace {

namespace names = offlineplay::names;

// Layout points are y-down from the top-left corner; the canvas is y-up from its centre.
engine::Vec2 to_canvas(rules::socket::Point p) {
  return {p.x - rules::socket::BoardLayout::kCanvasWidth / 2, rules::socket::BoardLayout::kCanvasHeight / 2 - p.y};
}

engine::Node& picture_node(engine::Node& parent, const std::string& name, const std::string& picture, float size) {
  auto& node = parent.add_child(name);
  node.add_component<ui::Sprite>(picture).size = {size, size};
  return node;
}

// The squares an arrow ends on, so that each has the effect its arrival restarts.
std::vector<bool> arrow_ends(const rules::socket::BoardLayout& layout) {
  std::vector<bool> ends(layout.squares.size(), false);
  const auto& ring = layout.ring;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const rules::socket::Square& square = layout.squares[ring[k]];
    if (square.isArrowStart) ends[ring[(k + static_cast<std::size_t>(square.arrowSteps)) % ring.size()]] = true;
  }
  return ends;
}

void build_squares(engine::Node& paths, const rules::socket::BoardLayout& layout, offlineplay::BoardSet& set) {
  const auto ends = arrow_ends(layout);
  for (const char* group : {"Ring", "Home", "Center"}) paths.add_child(group);
  for (std::size_t id = 0; id < layout.squares.size(); ++id) {
    const rules::socket::Square& square = layout.squares[id];
    auto& node = paths.find(square.group)->add_child("Path" + std::to_string(id));
    node.set_position(to_canvas(square.position));
    node.set_rotation(square.rotation);
    auto& path = node.add_component<offlineplay::LudoPathController>(static_cast<rules::socket::SquareId>(id));
    path.IsStarPos = square.isStar;
    path.isArrowStartPos = square.isArrowStart;
    path.arrowSteps = square.arrowSteps;
    auto& tap = node.add_component<ui::Button>();
    tap.size = engine::Vec2{layout.cellSize, layout.cellSize};
    tap.on_click.add(path.liveness(), [&path] { path.OnClick(); });
    if (ends[id]) ui::ParticleEffect::create(node, names::kArrowEffect, 1).node().set_active(false);
    set.squares.push_back(&path);
  }
}

void build_pawn(engine::Node& group, int index, engine::Vec2 at, float size) {
  auto& pawn = picture_node(group, "Pawn" + std::to_string(index), "pawn", size);
  pawn.set_position(at);
  pawn.set_depth(2);
  pawn.add_component<engine::TweenPosition>().set_enabled(false);
  pawn.add_component<engine::TweenScale>().set_enabled(false);
  pawn.add_component<ui::Button>().size = engine::Vec2{size, size};
  // A pawn that can move wears a ring that keeps pulsing while it shows.
  auto& ring = picture_node(pawn, names::kHighlight, "pawn_highlight", size * 1.45f);
  auto& pulse = ring.add_component<engine::TweenScale>();
  pulse.from = {0.9f, 0.9f};
  pulse.to = {1.15f, 1.15f};
  pulse.duration = 0.45;
  pulse.style = engine::TweenStyle::PingPong;
  pulse.play_forward();
  ring.set_active(false);
  pawn.add_component<offlineplay::LudoPawnController>(index);
}

// The room the table's bars leave between them (canvas units, y up): below the warning line
// at the top, above the chat buttons at the bottom.
constexpr float kRoomTop = 492;
constexpr float kRoomBottom = -568;
constexpr float kPanelGap = 6;  // between a seat panel and the board
constexpr float kPanelAbove = kSeatPanelReach.above;
constexpr float kPanelBelow = kSeatPanelReach.below;
// A panel reaches further right than left: its middle is moved left so that it stands evenly
// in its share of the row.
constexpr float kPanelShift = (kSeatPanelReach.left - kSeatPanelReach.right) / 2;
constexpr float kBoardMargin = 4;

struct Span {
  float top = 0;
  float bottom = 0;
};

// How far up and down the board's squares reach, turned squares included.
Span board_span(const rules::socket::BoardLayout& layout) {
  Span span{-kCanvasHeight, kCanvasHeight};
  for (const auto& square : layout.squares) {
    const float turn = square.rotation * std::numbers::pi_v<float> / 180.0f;
    const float half = layout.cellSize / 2 * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
    const float y = to_canvas(square.position).y;
    span = {std::max(span.top, y + half), std::min(span.bottom, y - half)};
  }
  return {span.top + kBoardMargin, span.bottom - kBoardMargin};
}

// The board's shift down the canvas that centres it in the room its two panel rows leave.
float board_drop(const Span& board) {
  const float room_top = kRoomTop - kPanelAbove - kPanelBelow - kPanelGap;
  const float room_bottom = kRoomBottom + kPanelAbove + kPanelBelow + kPanelGap;
  return (room_top + room_bottom) / 2 - (board.top + board.bottom) / 2;
}

// Where a yard sits around the board: 0 at the left edge, growing clockwise up to 360.
float clockwise_from_left(engine::Vec2 at) {
  const float degrees = std::atan2(at.y, at.x) * 180.0f / std::numbers::pi_v<float>;
  return std::fmod(541.0f - degrees, 360.0f);  // a yard just below the left edge comes last
}

// Seat panels sit in a row above the board and a row below it, clear of both, each beside its
// yard: the seats in clockwise order from the left fill the upper row left to right, then the
// lower row right to left, so that the turn goes round the panels as it goes round the board
// (the lower row reads backwards on the six-seat board). Places are on the board's own node.
std::vector<engine::Vec2> panel_places(const rules::socket::BoardLayout& layout, const Span& board) {
  const std::size_t seats = layout.positions.size();
  std::vector<std::pair<float, std::size_t>> order;
  for (std::size_t p = 0; p < seats; ++p) {
    engine::Vec2 middle{};
    for (const auto& spot : layout.positions[p].yardSpots) middle = middle + to_canvas(spot) * 0.25f;
    order.emplace_back(clockwise_from_left(middle), p);
  }
  std::sort(order.begin(), order.end());
  const std::size_t upper = (seats + 1) / 2;
  std::vector<engine::Vec2> places(seats);
  for (std::size_t rank = 0; rank < seats; ++rank) {
    const bool above = rank < upper;
    const std::size_t slot = above ? rank : seats - 1 - rank;
    const std::size_t slots = above ? upper : seats - upper;
    const float x = kCanvasWidth * ((static_cast<float>(slot) + 0.5f) / static_cast<float>(slots) - 0.5f) + kPanelShift;
    const float y = above ? board.top + kPanelGap + kPanelBelow : board.bottom - kPanelGap - kPanelAbove;
    places[order[rank].second] = {x, y};
  }
  return places;
}

}  // namespace

void build_table_board(engine::Node& parent, const rules::socket::BoardLayout& layout, bool big, offlineplay::BoardSet& set) {
  const std::string suffix = big ? "6p" : "4p";
  auto& root = parent.add_child(big ? names::kBoardSet6 : names::kBoardSet4);
  set.Line = &picture_node(root, big ? names::kLine6 : names::kLine4, "line" + suffix, 0);
  set.Board = &picture_node(root, big ? names::kBoard6 : names::kBoard4, "board" + suffix, 0);
  set.Board->set_depth(-1);
  picture_node(*set.Board, "Arrows", "arrows" + suffix, 0).set_active(false);
  set.Paths = &root.add_child(big ? names::kPaths6 : names::kPaths4);
  build_squares(*set.Paths, layout, set);
  set.Yards = &root.add_child(big ? names::kYards6 : names::kYards4);
  set.Pawns = &root.add_child(big ? names::kPawns6 : names::kPawns4);
  auto& players = root.add_child(big ? names::kPlayers6 : names::kPlayers4);
  const Span span = board_span(layout);
  root.set_position({0, board_drop(span)});
  const auto places = panel_places(layout, span);
  for (std::size_t p = 0; p < layout.positions.size(); ++p) {
    const auto& position = layout.positions[p];
    auto& yard = set.Yards->add_child("Yard" + std::to_string(p));
    auto& pawns = set.Pawns->add_child("Pawns" + std::to_string(p));
    for (std::size_t i = 0; i < position.yardSpots.size(); ++i) {
      const engine::Vec2 at = to_canvas(position.yardSpots[i]);
      picture_node(yard, "Spot" + std::to_string(i), "pawnBg", layout.cellSize).set_position(at);
      build_pawn(pawns, static_cast<int>(i), at, layout.cellSize * 0.8f);
    }
    set.players.push_back(&build_seat_panel(players, static_cast<int>(p), places[p], pawns));
  }
}

}  // namespace scenes

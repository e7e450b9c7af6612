/*
 * Builds the node tree of a contest board: ground, yards, squares, home locks and pawns, all under
 * one Board node. build_contest_board makes a fresh GameState to learn the seats' colours, then
 * derives the board's turns and the paints from the local seat's colour. Every builder receives
 * the same two values, sending positions through BoardView::ToScreen and colours through
 * SeatColours, so the parts line up however the board is turned.
 */
#include "app/scenes/contest/ContestBoardBuilder.h"

#include <fmt/format.h>

#include <cmath>

#include "app/contest/BoardView.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/LudoPathObjectController.h"
#include "app/contest/LudoPawnController.h"
#include "app/contest/SeatColours.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/SceneWidgets.h"
#include "rules/contest/GameState.h"

namespace scenes {
namespace {

using contest::BoardView;
using contest::SeatColours;
using rules::contest::Board;

constexpr float kCell = Board::kCellSize;
constexpr float kPawnSize = 36;
constexpr engine::Color kRingColour{0.97f, 0.96f, 0.92f, 1};
constexpr engine::Color kLockColour{0.1f, 0.1f, 0.12f, 0.72f};

engine::Color lighter(engine::Color colour) {
  // Mixes 45% of the colour with 55% white: a channel at 0 becomes 0.55 and one at 1 stays 1. The
  // result is opaque whatever alpha came in.
  return {0.55f + colour.r * 0.45f, 0.55f + colour.g * 0.45f, 0.55f + colour.b * 0.45f, 1};
}

ui::Sprite& tile(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size, engine::Color colour,
                 const char* picture = "white") {
  auto& node = parent.add_child(name);
  node.set_position(at);
  auto& sprite = node.add_component<ui::Sprite>(picture);
  sprite.size = size;
  sprite.color = colour;
  return sprite;
}

// The middle of a colour's yard, two and a half cells in from the board's corner.
engine::Vec2 yard_middle(int colour, int turns) {
  // The midpoint of spots 0 and 3 is the yard's middle only while those two lie diagonally
  // opposite in yardSpots.
  const auto& spots = Board::instance().yardSpots[static_cast<std::size_t>(colour)];
  const rules::contest::Point middle{(spots[0].x + spots[3].x) / 2, (spots[0].y + spots[3].y) / 2};
  return BoardView::ToScreen(middle, turns);
}

void build_squares(engine::Node& board, int turns, const SeatColours& colours) {
  const Board& data = Board::instance();
  for (int id = 0; id < Board::kSquares; ++id) {
    const rules::contest::Square& square = data.squares[static_cast<std::size_t>(id)];
    const bool ring = id < Board::kRingSquares;
    // Ids cover the ring first, in an equal run for each colour, then kHomeSquares ids per colour.
    // Id kRingSquares + kHomeSquares, for example, gives kHomeSquares / kHomeSquares = 1, the
    // first home square of colour 1.
    const int colour = ring ? id / (Board::kRingSquares / Board::kColours) : (id - Board::kRingSquares) / Board::kHomeSquares;
    // The last id of a colour's home run is home itself, painted in the full colour; the rest of
    // the run gets the lighter shade.
    const bool home = !ring && (id - Board::kRingSquares) % Board::kHomeSquares == Board::kHomeSquares - 1;
    // The first ring square of each colour's run is its start; it takes that colour's lighter
    // shade instead of the neutral ring colour.
    const bool start = ring && id % (Board::kRingSquares / Board::kColours) == 0;
    const engine::Color colourOf = colours.PaintOfBoardColour(colour);
    auto& sprite = tile(board, fmt::format("Square{}", id), BoardView::ToScreen(square.position, turns),
                        {kCell - 3, kCell - 3}, ring && !start ? kRingColour : (home ? colourOf : lighter(colourOf)));
    // Protected squares off the ring get no star. On a start square the star has the full colour,
    // to stand out from the lighter tile; elsewhere it is grey.
    if (square.isProtected && ring) tile(sprite.node(), "Star", {}, {kCell * 0.7f, kCell * 0.7f}, start ? colourOf : engine::Color{0.6f, 0.6f, 0.62f, 1}, "star");
    sprite.node().add_component<contest::LudoPathObjectController>(static_cast<rules::contest::SquareId>(id), square.isProtected);
  }
}

void build_yards(engine::Node& board, int turns, const SeatColours& colours) {
  for (int colour = 0; colour < Board::kColours; ++colour) {
    const engine::Color colourOf = colours.PaintOfBoardColour(colour);
    auto& yard = tile(board, fmt::format("Yard{}", colour), yard_middle(colour, turns), {kCell * 6 - 4, kCell * 6 - 4}, colourOf);
    tile(yard.node(), "Inner", {}, {kCell * 4, kCell * 4}, engine::Color{1, 1, 1, 0.9f});
    for (const rules::contest::Point spot : Board::instance().yardSpots[static_cast<std::size_t>(colour)]) {
      const engine::Vec2 at = BoardView::ToScreen(spot, turns);
      // ToScreen gives a place on the board, but the spot is a child of the yard, so the yard's
      // position is taken off: a spot at (100, 60) in a yard at (80, 80) goes to (20, -20).
      tile(yard.node(), "Spot", {at.x - yard.node().position().x, at.y - yard.node().position().y}, {kCell, kCell},
           lighter(colourOf), "pawnBg");
    }
  }
  tile(board, "Home", BoardView::ToScreen(Board::kCentre, turns), {kCell * 3 - 4, kCell * 3 - 4}, engine::Color{0.2f, 0.2f, 0.24f, 1});
}

// Seat and colour are separate numbers here: names and controllers use the seat, while yard spots,
// routes and paints go by its colour.
void build_pawns(engine::Node& board, const rules::contest::GameState& fresh, int turns, const SeatColours& colours) {
  for (int s = 0; s < fresh.seatCount; ++s) {
    const int colour = fresh.seat(s).colour;
    // The home lock covers the seat's home stretch below home.
    const Board& data = Board::instance();
    const engine::Vec2 first = BoardView::ToScreen(data.squares[data.squareAt(colour, Board::kRouteLength - Board::kHomeSquares)].position, turns);
    const engine::Vec2 last = BoardView::ToScreen(data.squares[data.squareAt(colour, Board::kHomeIndex - 1)].position, turns);
    // The stretch runs along one axis, so equal x at both ends means it stands upright on this
    // turn of the board.
    const bool upright = first.x == last.x;
    // The distance runs between the middles of the end squares, so one more cell covers their
    // outer halves: middles 4 cells apart need a lock 5 cells long.
    const float length = (upright ? std::abs(first.y - last.y) : std::abs(first.x - last.x)) + kCell;
    auto& lock = tile(board, fmt::format("HomeLock{}", s), {(first.x + last.x) / 2, (first.y + last.y) / 2},
                      upright ? engine::Vec2{kCell, length} : engine::Vec2{length, kCell}, kLockColour);
    // Pawns get depth 2, which keeps the lock and the pawns in a fixed order where they overlap.
    lock.node().set_depth(1);
    add_label(lock.node(), "Locked", "LOCK", {}, 18);
    for (int p = 0; p < rules::contest::kPawnsPerSeat; ++p) {
      const engine::Vec2 spot = BoardView::ToScreen(data.yardSpots[static_cast<std::size_t>(colour)][static_cast<std::size_t>(p)], turns);
      auto& sprite = tile(board, fmt::format("Seat{}Pawn{}", s, p), spot, {kPawnSize, kPawnSize}, colours.PaintOfBoardColour(colour), "pawn");
      engine::Node& node = sprite.node();
      node.set_depth(2);
      // The highlight and the "2" pair marker below are built now but left inactive, so a fresh
      // pawn shows neither.
      tile(node, "Highlight", {}, {kPawnSize * 1.4f, kPawnSize * 1.4f}, engine::Color{}, "pawn_highlight").node().set_active(false);
      tile(node, "PawnTop", {0, 4}, {kPawnSize * 0.35f, kPawnSize * 0.35f}, engine::Color{});
      auto& pair = tile(node, "PawnTopMultiple", {0, 10}, {kPawnSize * 0.8f, kPawnSize * 0.8f}, colours.PaintOfBoardColour(colour), "pawn");
      add_label(pair.node(), "Two", "2", {}, 16);
      pair.node().set_active(false);
      auto& pawn = node.add_component<contest::LudoPawnController>(s, p);
      // The yard spot is stored on the pawn as well, apart from the node's position, which changes
      // when the pawn moves.
      pawn.initPosition = spot;
      auto& tap = node.add_component<ui::Button>();
      // An explicit area keeps the tap target at this size even if the sprite is resized.
      tap.size = {kPawnSize, kPawnSize};
      // Every pawn starts deaf to taps, the local seat's included, until its button is made
      // interactable.
      tap.interactable = false;
      // The handler is tied to the pawn's liveness and passes only the pawn's index. The seat is
      // not passed, so MakeMove has to settle whose pawn is meant.
      tap.on_click.add(pawn.liveness(), [p] { (void)contest::LudoGameController::Instance()->MakeMove(p); });
    }
  }
}

}  // namespace

void build_contest_board(engine::Node& parent, int seats, int localSeat, std::string_view selectColor) {
  // A fresh table says which colour each seat plays.
  const auto created = rules::contest::GameState::create(rules::contest::Variant::classic, seats, 0);
  // Leaves before any node is added when the rules refuse the seat count or localSeat is outside 0
  // to seats - 1, so the parent stays as it was.
  if (!created || localSeat < 0 || localSeat >= seats) return;
  const int localColour = created.value().seat(localSeat).colour;
  const int turns = BoardView::TurnsFor(localColour);
  const SeatColours colours(selectColor, localColour);
  auto& board = parent.add_child("Board");
  tile(board, "Ground", BoardView::ToScreen(Board::kCentre, 0), {kCell * 15 + 8, kCell * 15 + 8}, engine::Color{0.18f, 0.2f, 0.28f, 1});
  build_yards(board, turns, colours);
  build_squares(board, turns, colours);
  build_pawns(board, created.value(), turns, colours);
}

}  // namespace scenes

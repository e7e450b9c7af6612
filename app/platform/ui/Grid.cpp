/*
 * Turns each active child's index into a column and row, then into a position in signed cell steps
 * from the origin. Placement and block size use the same child filter, so they agree. Layout runs
 * on a direct reposition() or in the next update after reposition_now is set.
 */
#include "app/platform/ui/Grid.h"

#include <algorithm>

#include "app/platform/engine/Node.h"

namespace ui {
namespace {

bool laid_out(const engine::Node& child) { return child.active_self() && !child.destroyed(); }

int laid_out_count(const engine::Node& grid) {
  const auto& kids = grid.children();
  return static_cast<int>(std::count_if(kids.begin(), kids.end(), [](const auto& c) { return laid_out(*c); }));
}

}  // namespace

// At least 1, because shape() and reposition() divide by it.
int Grid::line_length() const { return std::max(constraint_count, 1); }

Grid::Shape Grid::shape(int items) const {
  if (items == 0) return {};
  const int line = line_length();
  const int along = std::min(items, line);
  // Rounds up: 7 items in lines of 3 need 3 lines.
  const int across = (items + line - 1) / line;
  if (constraint == GridConstraint::FixedColumnCount) return {along, across};
  return {across, along};
}

engine::Vec2 Grid::block_size() const {
  const Shape s = shape(laid_out_count(node()));
  return {static_cast<float>(s.columns) * cell_size.x, static_cast<float>(s.rows) * cell_size.y};
}

void Grid::reposition() {
  const bool rightward = start_corner == GridCorner::UpperLeft || start_corner == GridCorner::LowerLeft;
  const bool downward = start_corner == GridCorner::UpperLeft || start_corner == GridCorner::UpperRight;
  const float step_x = rightward ? cell_size.x : -cell_size.x;
  const float step_y = downward ? -cell_size.y : cell_size.y;
  const int line = line_length();
  int index = 0;
  for (const auto& child : node().children()) {
    if (!laid_out(*child)) continue;
    int column = index % line;
    int row = index / line;
    // With a count of 3, index 5 is column 2, row 1; for fixed rows it becomes column 1, row 2,
    // filling downwards first.
    if (constraint == GridConstraint::FixedRowCount) std::swap(column, row);
    child->set_position({static_cast<float>(column) * step_x, static_cast<float>(row) * step_y});
    ++index;
  }
}

void Grid::update(double /*dt*/) {
  if (!reposition_now) return;
  reposition_now = false;
  reposition();
}

}  // namespace ui

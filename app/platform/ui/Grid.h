#pragma once
// Lays its active children out in cells, in child order: row by row with a fixed column count,
// or column by column with a fixed row count. The first cell is centred on the grid's origin and
// the others extend away from the start corner.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace ui {

enum class GridConstraint { FixedColumnCount, FixedRowCount };
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

class Grid : public engine::Component {
 public:
  engine::Vec2 cell_size{100, 100};
  GridConstraint constraint = GridConstraint::FixedColumnCount;
  int constraint_count = 1;  // columns or rows; values below 1 count as 1
  GridCorner start_corner = GridCorner::UpperLeft;
  // Set after changing the children: the grid lays them out in its next update and clears it.
  bool reposition_now = false;

  // Places every active child (hidden and destroyed ones are skipped and keep their place).
  void reposition();
  // Width and height of the block the active children fill, in canvas units.
  engine::Vec2 block_size() const;

 protected:
  void update(double dt) override;

 private:
  struct Shape {
    int columns = 0;
    int rows = 0;
  };
  Shape shape(int items) const;
  int line_length() const;
};

}  // namespace ui

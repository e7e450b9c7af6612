/*
 * Checks where a grid puts its children and how a scroll view moves its content. Grid tests set
 * the cell size, the constraint and the starting corner, ask for a layout and compare child
 * positions, with y growing upwards. A layout happens when called directly or, through a flag, in
 * the next update. Scroll tests use positions from 0 to 1, where y 1 is the top, and record each
 * reported change.
 */
#include <limits>
#include <string>
#include <vector>

#include "app/platform/ui/Grid.h"
#include "app/platform/ui/ScrollView.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

using engine::Vec2;
using ui::GridConstraint;
using ui::GridCorner;

struct GridTest : ui_test::UiTest {
  engine::Node& grid_node = root.add_child("RankGrid");
  ui::Grid& grid = grid_node.add_component<ui::Grid>();

  void add_rows(int count) {
    for (int i = 0; i < count; ++i) grid_node.add_child("Row" + std::to_string(grid_node.child_count()));
  }
  // Includes hidden children and those destroyed but not yet removed, in child order.
  std::vector<Vec2> positions() const {
    std::vector<Vec2> out;
    for (const auto& child : grid_node.children()) out.push_back(child->position());
    return out;
  }
};

TEST_F(GridTest, LaysOutByConstraintAndStartCorner) {
  struct Case {
    const char* what;
    GridConstraint constraint;
    int count;
    GridCorner corner;
    int items;
    std::vector<Vec2> expected;
    Vec2 block;
  };
  // With cells of 100 x 50, five items in three columns wrap after the third, so the fourth starts
  // a row at y -50 and the block is 300 x 100. A fixed row count fills columns first: from the
  // lower right the second item goes up and the third goes left. The block counts columns in use,
  // so two items in four columns are 200 wide.
  const std::vector<Case> cases = {
      {"one column", GridConstraint::FixedColumnCount, 1, GridCorner::UpperLeft, 3,
       {{0, 0}, {0, -50}, {0, -100}}, {100, 150}},
      {"three columns", GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, 5,
       {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}, {300, 100}},
      {"fewer items than columns", GridConstraint::FixedColumnCount, 4, GridCorner::UpperRight, 2,
       {{0, 0}, {-100, 0}}, {200, 50}},
      {"two rows from lower right", GridConstraint::FixedRowCount, 2, GridCorner::LowerRight, 5,
       {{0, 0}, {0, 50}, {-100, 0}, {-100, 50}, {-200, 0}}, {300, 100}},
      {"one row from lower left", GridConstraint::FixedRowCount, 1, GridCorner::LowerLeft, 3,
       {{0, 0}, {100, 0}, {200, 0}}, {300, 50}},
      {"count below one acts as one", GridConstraint::FixedColumnCount, 0, GridCorner::UpperLeft, 2,
       {{0, 0}, {0, -50}}, {100, 100}},
      {"empty", GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, 0, {}, {0, 0}},
  };
  grid.cell_size = {100, 50};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& child : grid_node.children()) child->destroy();
    // Destroyed children leave at the end of the frame; without this tick they would still be
    // among the positions compared below.
    tick();
    add_rows(c.items);
    grid.constraint = c.constraint;
    grid.constraint_count = c.count;
    grid.start_corner = c.corner;
    grid.reposition();
    EXPECT_EQ(positions(), c.expected);
    EXPECT_EQ(grid.block_size(), c.block);
  }
}

TEST_F(GridTest, HiddenAndDestroyedChildrenAreSkipped) {
  grid.cell_size = {10, 10};
  add_rows(4);
  grid_node.child(1).set_position({77, 77});
  grid_node.child(1).set_active(false);
  grid_node.child(2).destroy();  // still a child until the frame ends
  grid.reposition();
  // The hidden child keeps (77, 77) and the destroyed one its initial (0, 0). Neither takes a
  // cell, so the last child gets the second one at (0, -10).
  EXPECT_EQ(positions(), (std::vector<Vec2>{{0, 0}, {77, 77}, {0, 0}, {0, -10}}));
  EXPECT_EQ(grid.block_size(), (Vec2{10, 20}));
}

TEST_F(GridTest, RepositionNowLaysOutInTheNextUpdateOnce) {
  grid.cell_size = {10, 10};
  add_rows(2);
  grid_node.child(1).set_position({5, 5});
  tick();
  EXPECT_EQ(grid_node.child(1).position(), (Vec2{5, 5})) << "nothing asked for a layout";

  // The flag asks for one layout and is cleared by the update that carries it out, so the row
  // added later stays where it was put.
  grid.reposition_now = true;
  tick();
  EXPECT_FALSE(grid.reposition_now);
  EXPECT_EQ(grid_node.child(1).position(), (Vec2{0, -10}));

  add_rows(1);
  grid_node.child(2).set_position({5, 5});
  tick();
  EXPECT_EQ(grid_node.child(2).position(), (Vec2{5, 5})) << "the flag was spent";
}

struct ScrollViewTest : ui_test::UiTest {
  engine::Node& view_node = root.add_child("ScrollView");
  engine::Node& content = view_node.add_child("Content");
  ui::ScrollView& view = view_node.add_component<ui::ScrollView>();
  std::vector<Vec2> reported;

  ScrollViewTest() {
    // Content 1000 high in a view 400 high leaves 600 units of vertical travel and, at equal
    // widths, none sideways. The listener is added last, so setting the sizes records nothing.
    view.set_viewport_size({300, 400});
    view.set_content_size({300, 1000});
    view.on_value_changed.add([this](Vec2 p) { reported.push_back(p); });
  }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndPlacesContentEdgesOnTheViewport) {
  EXPECT_EQ(view.scroll_position(), (Vec2{0, 1}));
  EXPECT_EQ(content.position(), (Vec2{0, -300})) << "content top (-300 + 500) on the view top (200)";
  view.scroll_to({0, 0});
  EXPECT_EQ(content.position(), (Vec2{0, 300})) << "content bottom (300 - 500) on the view bottom (-200)";
  view.scroll_to({0, 0.5f});
  // Halfway, the content's centre lies on the view's centre, midway between -300 and 300.
  EXPECT_EQ(content.position(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, PositionsAreClampedAndDragsStopAtTheEnds) {
  view.scroll_to({3, -2});
  EXPECT_EQ(view.scroll_position(), (Vec2{1, 0}));
  EXPECT_EQ(content.position().x, 0) << "content as wide as the view does not move sideways";

  view.scroll_by({50, -150});  // drag down by a quarter of the 600 units of travel
  // 150 / 600 = 0.25. The sideways 50 changes nothing, because there is no travel to divide it by.
  EXPECT_EQ(view.scroll_position(), (Vec2{1, 0.25f}));
  view.scroll_by({0, -10000});
  EXPECT_EQ(view.scroll_position(), (Vec2{1, 1}));
  view.scroll_by({0, -1});  // already at the end: no report
  EXPECT_EQ(reported, (std::vector<Vec2>{{1, 0}, {1, 0.25f}, {1, 1}}));
}

TEST_F(ScrollViewTest, NaNAxisAndMissingContentAreHarmless) {
  view.scroll_to({0, std::numeric_limits<float>::quiet_NaN()});
  // The NaN axis keeps its former value instead of spoiling the position.
  EXPECT_EQ(view.scroll_position(), (Vec2{0, 1}));
  content.destroy();
  // The node is removed at the end of the frame, and the view then reports no content but still
  // keeps a scroll position.
  tick();
  EXPECT_EQ(view.content(), nullptr);
  view.scroll_to({0, 0});
  EXPECT_EQ(view.scroll_position(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysCentred) {
  view.set_content_size({100, 100});
  // With no travel either way the drag has no effect, so nothing moves and nothing is reported.
  view.scroll_by({40, 40});
  EXPECT_EQ(content.position(), (Vec2{0, 0}));
  EXPECT_TRUE(reported.empty());
}

}  // namespace

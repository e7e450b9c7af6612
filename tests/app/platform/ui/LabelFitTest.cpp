// A label given a box keeps its text inside it: wrapped at spaces or drawn smaller.

#include <gtest/gtest.h>

#include <string>

#include "app/platform/ui/Label.h"
#include "app/platform/ui/TextMetrics.h"

namespace {

TEST(TextMetricsTest, MeasuresAsTheWindowDraws) {
  // DejaVu Sans at 1000 pixels draws "Notification" 5739 pixels wide, one line 1165 tall.
  EXPECT_NEAR(ui::text_width("Notification", 1000), 5739, 0.5);
  EXPECT_NEAR(ui::line_height(1000), 1165, 0.5);
  EXPECT_FLOAT_EQ(ui::text_width("", 30), 0);
  // A character beyond ASCII counts once, whatever its length in bytes, at a full em.
  EXPECT_FLOAT_EQ(ui::text_width("\xC3\xA9", 20), 20);
}

TEST(TextMetricsTest, WrapsAtSpacesAndGivenBreaks) {
  const float size = 30;
  const float width = ui::text_width("You won 300", size) + 1;
  const auto lines = ui::wrap_lines("You won 300 coins\ntoday", width, size);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "You won 300");
  EXPECT_EQ(lines[1], "coins");
  EXPECT_EQ(lines[2], "today");
  for (const auto& line : lines) EXPECT_LE(ui::text_width(line, size), width);
  // A word wider than the width keeps a line of its own rather than being cut.
  EXPECT_EQ(ui::wrap_lines("Notification", 10, size), std::vector<std::string>{"Notification"});
}

TEST(LabelFitTest, KeepsInsideItsBox) {
  struct Case {
    const char* text;
    engine::Vec2 box;
    bool wrap;
    bool expect_lines;   // more than one line
    bool expect_smaller;  // drawn below its font size
  };
  const Case cases[] = {
      {"Notification", {0, 0}, false, false, false},         // no box: as set
      {"Notification", {400, 60}, false, false, false},      // room enough
      {"Notification", {150, 60}, false, false, true},       // one word: shrinks
      {"Do you want to leave the game?", {300, 200}, true, true, false},  // wraps
      {"Do you want to leave the game?", {300, 40}, false, false, true},  // no wrapping: shrinks
      {"Do you want to leave the game?", {200, 70}, true, true, true},    // wraps and shrinks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x) + " x " + std::to_string(c.box.y));
    ui::Label label(c.text);
    label.font_size = 32;
    label.box = c.box;
    label.wrap = c.wrap;
    const auto fit = label.fitted();
    EXPECT_EQ(fit.text.find('\n') != std::string::npos, c.expect_lines) << fit.text;
    EXPECT_EQ(fit.font_size < label.font_size, c.expect_smaller);
    if (c.box.x > 0) {
      EXPECT_LE(fit.extent.x, c.box.x);
      EXPECT_LE(fit.extent.y, c.box.y);
    }
  }
}

TEST(LabelFitTest, StopsShrinkingAtItsSmallestSize) {
  ui::Label label("A text far too long for the little box it is given");
  label.box = {40, 10};
  label.min_font_size = 12;
  const auto fit = label.fitted();
  EXPECT_FLOAT_EQ(fit.font_size, 12);
  EXPECT_GT(fit.extent.x, label.box.x);  // the layout check reports it; the text is not cut
}

}  // namespace

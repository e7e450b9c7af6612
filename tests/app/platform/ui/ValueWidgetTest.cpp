/*
 * Checks the values that sliders, sprites and labels keep when given ordinary, out-of-range or NaN
 * input. The slider tests share a fixture that logs each reported value, so they can tell what is
 * stored from what is announced. The sprite and label tests build their widget directly, with no
 * app behind it.
 */
#include <limits>
#include <vector>

#include "app/platform/ui/Label.h"
#include "app/platform/ui/Slider.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SliderTest : ui_test::UiTest {
  ui::Slider& slider = root.add_child("Slider").add_component<ui::Slider>();
  std::vector<float> reported;

  SliderTest() { slider.on_value_changed.add([this](float v) { reported.push_back(v); }); }
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedWithWholeNumbers) {
  struct Case {
    float min;
    float max;
    bool whole;
    float given;
    float kept;
  };
  const std::vector<Case> cases = {
      {0, 1, false, 0.35f, 0.35f}, {0, 1, false, 1.5f, 1},    {0, 1, false, -0.2f, 0},
      {1, 5, true, 3.4f, 3},       {1, 5, true, 3.5f, 4},     {1, 5, true, 9, 5},
      {1, 5, true, -7, 1},         {-10, 10, false, 2.5f, 2.5f},
  };
  // One slider serves all cases. Range and rounding are set before the value, because they decide
  // what set_value() keeps: 3.5 in 1 to 5 becomes 4, and 9 becomes 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(slider.set_range(c.min, c.max));
    slider.set_whole_numbers(c.whole);
    slider.set_value(c.given);
    EXPECT_EQ(slider.value(), c.kept);
  }
}

TEST_F(SliderTest, NotifiesOnlyOnRealChanges) {
  slider.set_value(0.5f);
  slider.set_value(0.5f);
  slider.set_value(3);  // clamped to 1
  slider.set_value(7);  // still 1
  slider.set_value(0.25f, false);
  slider.set_value(kNaN);
  EXPECT_EQ(slider.value(), 0.25f);
  // Of six calls two report: the first 0.5, and 3 clamped to 1. The repeats change nothing, 0.25
  // is set silently and NaN is ignored.
  EXPECT_EQ(reported, (std::vector<float>{0.5f, 1}));
}

TEST_F(SliderTest, BadRangeIsRefusedAndNarrowingPullsTheValueIn) {
  slider.set_value(0.8f);
  EXPECT_FALSE(slider.set_range(2, 1));
  EXPECT_FALSE(slider.set_range(0, std::numeric_limits<float>::infinity()));
  // NaN compares false with everything, so a plain min > max check would let this range through.
  EXPECT_FALSE(slider.set_range(kNaN, 1));
  EXPECT_EQ(slider.max_value(), 1);
  EXPECT_EQ(slider.value(), 0.8f);

  // The stored 0.8 no longer fits, so it moves to the new top and is reported like any other
  // change.
  EXPECT_TRUE(slider.set_range(0, 0.5f));
  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(reported.back(), 0.5f);
}

TEST_F(SliderTest, NormalizedValueMapsOntoTheRange) {
  ASSERT_TRUE(slider.set_range(10, 30));
  slider.set_value(15);
  // (15 - 10) / (30 - 10) = 0.25, and back again 10 + 0.75 * 20 = 25.
  EXPECT_FLOAT_EQ(slider.normalized_value(), 0.25f);
  slider.set_normalized_value(0.75f);
  EXPECT_FLOAT_EQ(slider.value(), 25);
  slider.set_normalized_value(4);
  EXPECT_EQ(slider.value(), 30);
  ASSERT_TRUE(slider.set_range(5, 5));
  EXPECT_EQ(slider.normalized_value(), 0) << "an empty range has no place to divide by";
}

TEST(SpriteTest, FillAmountIsClampedAndNaNIgnored) {
  ui::Sprite sprite("timer_circle_red");
  // The order matters: the NaN case comes last and expects the 0.4 left by the case before it.
  const std::vector<std::pair<float, float>> cases = {{1.7f, 1}, {-3, 0}, {0.4f, 0.4f}, {kNaN, 0.4f}};
  for (const auto& [given, kept] : cases) {
    sprite.set_fill_amount(given);
    EXPECT_EQ(sprite.fill_amount(), kept) << given;
  }
}

TEST(LabelTest, ShownTextIsUpperCasedOnlyWhenAsked) {
  ui::Label label("Ram k\xC3\xA4r 7");
  EXPECT_EQ(label.shown_text(), "Ram k\xC3\xA4r 7");
  label.upper_case = true;
  // Only the ASCII letters change; the two UTF-8 bytes of the accented letter pass through as they
  // are.
  EXPECT_EQ(label.shown_text(), "RAM K\xC3\xA4R 7");
  EXPECT_EQ(label.text, "Ram k\xC3\xA4r 7") << "the stored text is kept";
}

}  // namespace

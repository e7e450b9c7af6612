/*
 * Checks that tweens and animator states advance with the frame time, stop exactly at their
 * duration and report it once. Each test builds nodes under the fixture's root, starts an
 * animation and calls tick(), which moves time on by 0.1 seconds unless told otherwise. Results
 * are read from the component being animated, from the animator's state and time, or from a list
 * of events that the listeners fill in order.
 */
#include <string>
#include <vector>

#include "app/platform/ui/Animator.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/TweenColor.h"
#include "app/platform/ui/TweenFill.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

using ui_test::UiTest;

TEST_F(UiTest, TweenFillLandsOnItsEndInTheFrameThatReachesTheDuration) {
  engine::Node& dial = root.add_child("Timer");
  auto& sprite = dial.add_component<ui::Sprite>("timer_circle_blue");
  sprite.fill_method = ui::FillMethod::Radial360;
  auto& tween = dial.add_component<ui::TweenFill>();
  tween.from = 1;
  tween.to = 0;
  tween.duration = 0.5;
  int finished = 0;
  tween.on_finished.add([&] { ++finished; });

  // A tick covers 0.1 / 0.5 = 0.2 of the way, so the fill reads 0.8, 0.6, 0.4 and 0.2 before the
  // fifth tick ends it.
  for (int frame = 1; frame <= 4; ++frame) {
    tick();
    EXPECT_NEAR(sprite.fill_amount(), 1 - 0.2 * frame, 1e-5) << "frame " << frame;
    EXPECT_EQ(finished, 0) << "frame " << frame;
  }
  tick();
  // Compared exactly: the last step must set the end value itself and not a sum with rounding left
  // in it.
  EXPECT_EQ(sprite.fill_amount(), 0);
  EXPECT_EQ(finished, 1);
  tick(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween.enabled());

  // The finished tween had disabled itself; playing in reverse has to start it again, and five
  // ticks bring the fill back to 1.
  tween.play_reverse();
  tick(5);
  EXPECT_EQ(sprite.fill_amount(), 1);
}

TEST_F(UiTest, TweenColorColoursSpriteAndLabel) {
  engine::Node& node = root.add_child("Badge");
  auto& sprite = node.add_component<ui::Sprite>("badge");
  auto& label = node.add_component<ui::Label>("1");
  auto& tween = node.add_component<ui::TweenColor>();
  tween.from = {1, 0, 0, 1};
  tween.to = {0, 0, 1, 0};
  // Disabled so that time cannot move it; setting the factor must colour both components at once,
  // without a tick.
  tween.set_enabled(false);
  tween.set_factor(0.5);
  const engine::Color half{0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(sprite.color, half);
  EXPECT_EQ(label.color, half);
}

struct AnimatorTest : UiTest {
  ui::Animator& animator = root.add_child("PopupAnimation").add_component<ui::Animator>();
  std::vector<std::string> events;

  AnimatorTest() {
    // PopupOpen alone has an enter listener, so the other states start without leaving an event.
    animator.add_state("PopupOpen", 0.5).on_enter.add([this] { events.push_back("enter open"); });
    animator.add_state("PopupClose", 0.3);
    animator.add_state("Idle", 1.0, true);
    animator.on_state_finished.add([this](const std::string& s) { events.push_back("finished " + s); });
  }
};

TEST_F(AnimatorTest, StateFinishesOnceAtItsDuration) {
  ASSERT_TRUE(animator.play("PopupOpen"));
  tick(4);
  EXPECT_FALSE(animator.is_finished());
  EXPECT_NEAR(animator.state_time(), 0.4, 1e-9);
  tick();
  EXPECT_TRUE(animator.is_finished());
  // Time is held at the duration, exactly, however many ticks follow.
  EXPECT_EQ(animator.state_time(), 0.5);
  tick(3);
  EXPECT_EQ(animator.state_time(), 0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"enter open", "finished PopupOpen"}));
}

TEST_F(AnimatorTest, PlayRestartsAndSwitchesStates) {
  animator.play("PopupOpen");
  tick(3);
  // Interrupts the state at 0.3 of 0.5 seconds: it is entered again from zero, and the cut-off run
  // never reports a finish.
  animator.play("PopupOpen");
  EXPECT_EQ(animator.state_time(), 0);
  animator.play("PopupClose");
  tick(3);
  EXPECT_EQ(animator.current_state(), "PopupClose");
  EXPECT_TRUE(animator.is_finished());
  EXPECT_EQ(events, (std::vector<std::string>{"enter open", "enter open", "finished PopupClose"}));
}

TEST_F(AnimatorTest, LoopingStateWrapsAndNeverFinishes) {
  animator.play("Idle");
  // Four ticks of 0.3 make 1.2 seconds, which wraps to 0.2 in a state one second long.
  tick(4, 0.3);
  EXPECT_NEAR(animator.state_time(), 0.2, 1e-9);
  EXPECT_FALSE(animator.is_finished());
  tick(10, 0.3);
  EXPECT_TRUE(events.empty());
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
  animator.play("PopupClose");
  tick();
  EXPECT_FALSE(animator.play("PopupShake"));
  EXPECT_EQ(animator.current_state(), "PopupClose");
  EXPECT_NEAR(animator.state_time(), 0.1, 1e-9);
  ASSERT_FALSE(app->recent_log().empty());
  EXPECT_NE(app->recent_log().back().find("PopupShake"), std::string::npos);
}

TEST_F(AnimatorTest, DefaultStatePlaysAtStartUnlessOneWasPlayed) {
  animator.default_state = "PopupOpen";
  tick();
  EXPECT_EQ(animator.current_state(), "PopupOpen");

  auto& other = root.add_child("Other").add_component<ui::Animator>();
  other.add_state("A", 1);
  other.add_state("B", 1);
  other.default_state = "A";
  // Played before the first tick, so the default must not replace it when the animator starts.
  other.play("B");
  tick();
  EXPECT_EQ(other.current_state(), "B");
}

TEST_F(AnimatorTest, HiddenAnimatorDoesNotAdvance) {
  animator.play("PopupOpen");
  tick(2);
  animator.node().set_active(false);
  // Five ticks would carry the state past its 0.5 seconds if hidden time counted.
  tick(5);
  EXPECT_NEAR(animator.state_time(), 0.2, 1e-9);
  EXPECT_FALSE(animator.is_finished());
}

}  // namespace

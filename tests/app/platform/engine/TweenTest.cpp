/*
 * Checks components that move a node's position, opacity or scale between two values over time.
 * The fixture's position tween goes from 0 to 100 in 0.5 seconds, which at 0.1 a frame is 20 units
 * a frame, and a counter records how often it finishes. Playing enables the tween, and reaching an
 * end disables it.
 */
#include <gtest/gtest.h>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Tweens.h"
#include "tests/support/TestApp.h"

namespace {

using testing_support::tick_frames;

struct TweenTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("tween"));
  engine::Node& node = app->create_root("Moving");
  engine::TweenPosition& tween = node.add_component<engine::TweenPosition>();
  int finished = 0;

  void SetUp() override {
    // An enabled tween starts by itself on the next frame, so it is held until a test plays it.
    tween.set_enabled(false);
    tween.from = {0, 0};
    tween.to = {100, 0};
    tween.duration = 0.5;
    tween.on_finished.add([this] { ++finished; });
  }
};

TEST_F(TweenTest, ForwardLandsOnTheLastFrameAndFinishesOnce) {
  tween.play_forward();
  tick_frames(*app, 4);
  EXPECT_NEAR(node.position().x, 80, 1e-3);
  EXPECT_EQ(finished, 0);
  tick_frames(*app, 1);
  EXPECT_FLOAT_EQ(node.position().x, 100);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween.enabled());
  // Further frames must not report the same end again.
  tick_frames(*app, 5);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReverseGoesBackFromWhereItIs) {
  tween.play_forward();
  tick_frames(*app, 5);
  tween.play_reverse();
  tick_frames(*app, 2);
  // Two frames back from 100 give 60. The full way back takes five frames and counts as a second
  // finish.
  EXPECT_NEAR(node.position().x, 60, 1e-3);
  tick_frames(*app, 3);
  EXPECT_FLOAT_EQ(node.position().x, 0);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, ResetAndDelay) {
  tween.play_forward();
  tick_frames(*app, 5);
  tween.reset_to_beginning();
  // The reset moves the node at once, without a frame, and does not count as a finish.
  EXPECT_FLOAT_EQ(node.position().x, 0);
  tween.delay = 0.2;
  tween.play_forward();
  // The delay uses up these two frames, so the five that follow cover the whole duration.
  tick_frames(*app, 2);
  EXPECT_FLOAT_EQ(node.position().x, 0);
  tick_frames(*app, 5);
  EXPECT_FLOAT_EQ(node.position().x, 100);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, EasingsStartAndEndOnTheirValues) {
  using engine::Easing;
  for (const auto easing : {Easing::Linear, Easing::EaseIn, Easing::EaseOut, Easing::EaseInOut, Easing::BounceOut,
                            Easing::BackOut}) {
    // Only the two ends are fixed for every curve, as a curve such as BackOut passes its target on
    // the way.
    EXPECT_NEAR(engine::ease(easing, 0), 0, 1e-5);
    EXPECT_NEAR(engine::ease(easing, 1), 1, 1e-5);
  }
  EXPECT_LT(engine::ease(Easing::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(engine::ease(Easing::EaseOut, 0.5f), 0.5f);
}

TEST_F(TweenTest, PingPongNeverFinishesAndAlphaAndScaleApply) {
  auto& alpha = node.add_component<engine::TweenAlpha>();
  alpha.from = 1;
  alpha.to = 0;
  alpha.duration = 0.4;
  alpha.style = engine::TweenStyle::PingPong;
  auto& scale = node.add_component<engine::TweenScale>();
  scale.from = {1, 1};
  scale.to = {2, 2};
  scale.duration = 0.2;
  int alpha_finished = 0;
  alpha.on_finished.add([&] { ++alpha_finished; });
  // Four frames take opacity from 1 to 0, and two more bring it halfway back to 0.5. The scale
  // tween plays once, ends after two frames and stays at 2.
  tick_frames(*app, 4);
  EXPECT_NEAR(node.opacity(), 0, 1e-5);
  tick_frames(*app, 2);
  EXPECT_NEAR(node.opacity(), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(node.scale().x, 2);
  EXPECT_EQ(alpha_finished, 0);
}

}  // namespace

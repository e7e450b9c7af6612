/*
 * Checks coroutine sequences that a component starts and the frame loop resumes. Stepper notes the
 * clock's frame number after its waits, so the tests compare exact frames rather than elapsed
 * time. A sequence belongs to its component: hiding or destroying the node ends it, and showing
 * the node again does not revive it. An exception thrown inside one comes out of the app's tick.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/platform/engine/App.h"
#include "tests/support/TestApp.h"

namespace {

using engine::Sequence;
using testing_support::tick_frames;

// Records the frame on which each step of its sequence ran.
class Stepper : public engine::Component {
 public:
  std::vector<unsigned long long> steps;

  // A wait is counted from the frame on which the previous one ended, not from its exact target,
  // so overshoot adds up over the repeats.
  Sequence waits(double seconds, int repeats) {
    for (int i = 0; i < repeats; ++i) {
      co_await engine::wait(seconds);
      steps.push_back(app().clock().frame());
    }
  }
  Sequence child() {
    co_await engine::wait(0.2);
    steps.push_back(app().clock().frame());
  }
  // Awaiting another sequence suspends this one until the child ends, and it then goes on within
  // the same frame.
  Sequence parent() {
    co_await child();
    steps.push_back(app().clock().frame());
    co_await engine::next_frame();
    steps.push_back(app().clock().frame());
  }
  // The coroutine keeps only a reference, so the caller's variable must live until the sequence
  // has ended.
  Sequence until_flag(const bool& flag) {
    co_await engine::until([&flag] { return flag; });
    steps.push_back(app().clock().frame());
  }
  Sequence realtime(double seconds) {
    co_await engine::wait_realtime(seconds);
    steps.push_back(app().clock().frame());
  }
  Sequence hides_itself() {
    co_await engine::next_frame();
    node().set_active(false);
    steps.push_back(app().clock().frame());  // runs: a stop lands at the next wait
    co_await engine::next_frame();
    // A marker far above the frames these tests reach, so it would stand out in the steps if the
    // sequence were resumed.
    steps.push_back(999);
  }
  Sequence throws_later() {
    // The wait moves the throw into a later frame, so it passes through tick and not through
    // start_sequence.
    co_await engine::next_frame();
    throw std::runtime_error("boom");
  }
};

// Members are initialised in the order they are declared: the node needs the app, and the stepper
// needs the node.
struct SequenceTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("seq"));
  engine::Node& node = app->create_root("Stepper");
  Stepper& stepper = node.add_component<Stepper>();
};

TEST_F(SequenceTest, WaitsLandOnTheFrameTheVirtualClockReaches) {
  struct Case {
    double wait;
    double dt;
    std::vector<unsigned long long> frames;
  };
  // At 0.1 a frame, a wait of 0.25 ends on frame 3. The next one counts from 0.3 to 0.55 and ends
  // on frame 6; counting from 0.25 would have given frame 5.
  const std::vector<Case> cases = {
      {0.5, 0.1, {5, 10, 15}},      // 0.1 steps summed in floating point still land on frame 5
      {0.3, 1.0 / 60, {18, 36, 54}},
      {0.0, 0.1, {1, 2, 3}},        // a zero wait still yields one frame
      {0.25, 0.1, {3, 6, 9}},       // lands on the first frame at or past the target
  };
  for (const auto& c : cases) {
    // A fresh app for each case starts the frame count again, so the expected numbers do not
    // depend on the earlier cases.
    auto fresh = testing_support::make_app(testing_support::fresh_folder("seq-case"));
    auto& s = fresh->create_root("S").add_component<Stepper>();
    s.start_sequence(s.waits(c.wait, 3));
    tick_frames(*fresh, 20, c.dt);
    // Together the two calls run 60 frames, enough for the longest case, which ends on frame 54.
    tick_frames(*fresh, 40, c.dt);
    EXPECT_EQ(s.steps, c.frames) << "wait " << c.wait << " dt " << c.dt;
  }
}

TEST_F(SequenceTest, ChildSequenceRunsToItsEndBeforeTheParentGoesOn) {
  stepper.start_sequence(stepper.parent());
  tick_frames(*app, 5);
  // The child's 0.2 wait ends on frame 2, the parent goes on in that same frame, and next_frame
  // brings it to 3.
  EXPECT_EQ(stepper.steps, (std::vector<unsigned long long>{2, 2, 3}));
}

TEST_F(SequenceTest, UntilIsCheckedInLaterFramesOnly) {
  bool flag = true;
  stepper.start_sequence(stepper.until_flag(flag));
  // The flag is true already, yet starting the sequence does not run past the wait; the first
  // check comes with frame 1.
  EXPECT_TRUE(stepper.steps.empty());
  tick_frames(*app, 1);
  EXPECT_EQ(stepper.steps, (std::vector<unsigned long long>{1}));
}

TEST_F(SequenceTest, RealtimeWaitIgnoresTheTimeScale) {
  // A scale of 0 stops game time, so the wait of 0.1 cannot end, while the realtime wait still
  // gains 0.1 a frame and ends on frame 3.
  app->clock().set_time_scale(0);
  stepper.start_sequence(stepper.realtime(0.3));
  const auto game_wait = stepper.start_sequence(stepper.waits(0.1, 1));
  tick_frames(*app, 10);
  EXPECT_EQ(stepper.steps, (std::vector<unsigned long long>{3}));
  EXPECT_TRUE(stepper.sequence_running(game_wait));
}

TEST_F(SequenceTest, HidingOrDestroyingTheOwnerStopsForGood) {
  for (const bool destroy : {false, true}) {
    auto fresh = testing_support::make_app(testing_support::fresh_folder("seq-stop"));
    auto& owner = fresh->create_root("S");
    auto& s = owner.add_component<Stepper>();
    const auto id = s.start_sequence(s.waits(0.5, 1));
    // Two frames reach 0.2 of the 0.5 wait, so the sequence is stopped in the middle of waiting.
    tick_frames(*fresh, 2);
    if (destroy) {
      owner.destroy();
    } else {
      owner.set_active(false);
    }
    // No frame has run since destroy(), so the component can still be asked. After the frames
    // below it is gone, and that branch looks only at the app.
    EXPECT_FALSE(s.sequence_running(id));
    if (!destroy) {
      owner.set_active(true);  // showing it again does not bring the sequence back
      tick_frames(*fresh, 10);
      EXPECT_TRUE(s.steps.empty());
    } else {
      tick_frames(*fresh, 10);
      EXPECT_EQ(fresh->find("S"), nullptr);
    }
  }
}

TEST_F(SequenceTest, ASequenceThatHidesItsOwnerNeverResumes) {
  stepper.start_sequence(stepper.hides_itself());
  tick_frames(*app, 1);
  // The node is shown again before the next frame, so a stop that merely paused the sequence would
  // let it reach the marker step.
  node.set_active(true);
  tick_frames(*app, 5);
  EXPECT_EQ(stepper.steps, (std::vector<unsigned long long>{1}));
}

TEST_F(SequenceTest, InactiveComponentCannotStartOne) {
  node.set_active(false);
  // An id of 0 means that nothing was started, and activating the node later does not start it
  // after all.
  EXPECT_EQ(stepper.start_sequence(stepper.waits(0.1, 1)), 0u);
  node.set_active(true);
  tick_frames(*app, 5);
  EXPECT_TRUE(stepper.steps.empty());
}

TEST_F(SequenceTest, AwakeMayStartOneWhileTheSceneIsBuilt) {
  class StartsInAwake : public Stepper {
   protected:
    // Awake runs as part of the load, before any frame, so the wait of 0.1 still ends on frame 1.
    void awake() override { start_sequence(waits(0.1, 1)); }
  };
  app->scenes().add("S", [](engine::App& a) { a.create_root("R").add_component<StartsInAwake>(); });
  app->scenes().load_now("S");
  tick_frames(*app, 1);
  EXPECT_EQ(app->find("R")->get_component<StartsInAwake>()->steps, (std::vector<unsigned long long>{1}));
}

TEST_F(SequenceTest, StopOneLeavesTheOthersRunning) {
  const auto a = stepper.start_sequence(stepper.waits(0.1, 5));
  const auto b = stepper.start_sequence(stepper.waits(0.2, 1));
  stepper.stop_sequence(a);
  tick_frames(*app, 3);
  EXPECT_EQ(stepper.steps, (std::vector<unsigned long long>{2}));
  // A sequence that has run to its end also counts as not running; b finished on frame 2.
  EXPECT_FALSE(stepper.sequence_running(b));
}

TEST_F(SequenceTest, AnErrorInASequenceReachesTheFrameLoop) {
  stepper.start_sequence(stepper.throws_later());
  EXPECT_THROW(app->tick(0.1), std::runtime_error);
  // The failed sequence is not resumed, so the error is reported once and the loop can carry on.
  EXPECT_NO_THROW(tick_frames(*app, 2));
}

}  // namespace

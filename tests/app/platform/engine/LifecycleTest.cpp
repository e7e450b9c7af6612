/*
 * Pins down the order in which the engine calls a component, and how nodes, events and per-app
 * instances behave around hiding and destruction. Most tests attach a Recorder, which appends its
 * node's name and the call to a shared log, then drive the app by frames and compare the whole
 * log, so an extra or missing call fails as well as a wrong order. Changes made between frames
 * show up in the log at once or only after the next frame, and the tests check which. The
 * remaining tests cover node lookup, transforms and two apps in one process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "tests/support/TestApp.h"

namespace {

using testing_support::tick_frames;

// Holds a reference to the log, so the log must outlive the node, whose teardown still writes
// disable and destroy entries.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}

 protected:
  void awake() override { log_.push_back(node().name() + ".awake"); }
  void on_enable() override { log_.push_back(node().name() + ".enable"); }
  void start() override { log_.push_back(node().name() + ".start"); }
  void update(double) override { log_.push_back(node().name() + ".update"); }
  void on_disable() override { log_.push_back(node().name() + ".disable"); }
  void on_destroy() override { log_.push_back(node().name() + ".destroy"); }
  void on_application_pause(bool paused) override { log_.push_back(node().name() + (paused ? ".pause" : ".resume")); }

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  Log log;  // declared first: the app's teardown still records into it
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("life"));
};

// On an active node, awake and enable run inside add_component, while start waits for the first
// frame and comes just before the first update. Hiding and showing again repeats only disable and
// enable. After destroy() the last frame brings no further update.
TEST_F(LifecycleTest, CallsArriveInEngineOrder) {
  auto& a = app->create_root("A");
  a.add_component<Recorder>(log);
  EXPECT_EQ(log, (Log{"A.awake", "A.enable"}));
  tick_frames(*app, 2);
  a.set_active(false);
  a.set_active(true);
  a.destroy();
  tick_frames(*app, 1);
  EXPECT_EQ(log, (Log{"A.awake", "A.enable", "A.start", "A.update", "A.update", "A.disable", "A.enable",
                      "A.disable", "A.destroy"}));
}

// A node under a hidden parent counts as hidden although its own flag was not touched, so even
// awake is held back until the parent is shown.
TEST_F(LifecycleTest, HiddenParentHidesTheSubtreeAndAwakeWaitsForFirstShow) {
  auto& parent = app->create_root("P");
  parent.set_active(false);
  auto& child = parent.add_child("C");
  child.add_component<Recorder>(log);
  tick_frames(*app, 1);
  EXPECT_TRUE(log.empty());
  parent.set_active(true);
  tick_frames(*app, 1);
  EXPECT_EQ(log, (Log{"C.awake", "C.enable", "C.start", "C.update"}));
}

// Awake depends on the node being active, not on the component being enabled. Enable, start and
// update need both.
TEST_F(LifecycleTest, DisabledComponentStillAwakesButNeverUpdates) {
  auto& a = app->create_root("A");
  a.set_active(false);
  auto& r = a.add_component<Recorder>(log);
  r.set_enabled(false);
  a.set_active(true);
  tick_frames(*app, 2);
  EXPECT_EQ(log, (Log{"A.awake"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameJoinsTheNextOne) {
  class Spawner : public engine::Component {
   public:
    explicit Spawner(Log& log) : log_(log) {}
    void update(double) override {
      // Update runs once a frame, so without the flag a further "Late" node would be added on the
      // second frame and the log would not match.
      if (!spawned_) node().add_child("Late").add_component<Recorder>(log_);
      spawned_ = true;
    }

   private:
    Log& log_;
    bool spawned_ = false;
  };
  app->create_root("S").add_component<Spawner>(log);
  tick_frames(*app, 1);
  // Awake and enable run at once inside the frame, but start and update wait, so a component added
  // in mid-frame does not join the pass already under way.
  EXPECT_EQ(log, (Log{"Late.awake", "Late.enable"}));
  tick_frames(*app, 1);
  EXPECT_EQ(log, (Log{"Late.awake", "Late.enable", "Late.start", "Late.update"}));
}

TEST_F(LifecycleTest, DestroyedNodeStopsAtOnceAndVanishesAtTheEndOfTheFrame) {
  auto& a = app->create_root("A");
  a.add_component<Recorder>(log);
  a.destroy();
  // The lookup fails before any frame has run, so a destroyed node is out of reach while it still
  // waits to be removed. The log has no start, as no frame came before destroy().
  EXPECT_EQ(app->find("A"), nullptr);
  tick_frames(*app, 2);
  EXPECT_EQ(log, (Log{"A.awake", "A.enable", "A.disable", "A.destroy"}));
  EXPECT_TRUE(app->roots().empty());
}

TEST_F(LifecycleTest, HandlerOfADestroyedOwnerIsNeverCalled) {
  engine::Event<int> event;
  auto& owner = app->create_root("Owner");
  auto& component = owner.add_component<Recorder>(log);
  int calls = 0;
  int unowned_calls = 0;
  // Passing the liveness ties the handler to its owner. The handler added without one has no owner
  // and is called for as long as the event exists.
  event.add(component.liveness(), [&](int) { ++calls; });
  event.add([&](int) { ++unowned_calls; });
  event.invoke(1);
  owner.destroy();
  tick_frames(*app, 1);
  event.invoke(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(unowned_calls, 2);
  // The dead owner's handler has left the list by now, and only the unowned one is counted.
  EXPECT_EQ(event.size(), 1u);
}

TEST_F(LifecycleTest, HandlerDestroyingALaterOwnerSkipsIt) {
  engine::Event<> event;
  auto& victim = app->create_root("Victim").add_component<Recorder>(log);
  bool victim_called = false;
  event.add([&] {
    // The frame inside the handler carries the destruction through while the event is still being
    // invoked. The event must therefore check an owner just before calling its handler, not once
    // for the whole list beforehand.
    victim.node().destroy();
    tick_frames(*app, 1);
  });
  event.add(victim.liveness(), [&] { victim_called = true; });
  event.invoke();
  EXPECT_FALSE(victim_called);
}

TEST_F(LifecycleTest, PauseReachesActiveComponentsOncePerChange) {
  app->create_root("A").add_component<Recorder>(log);
  auto& hidden = app->create_root("H");
  hidden.add_component<Recorder>(log);
  hidden.set_active(false);
  // Drops the awake, enable and disable entries of the setup, so the log holds only what the pause
  // calls add.
  log.clear();
  app->set_paused(true);
  // Setting the state it already has sends nothing, hence a single "A.pause".
  app->set_paused(true);
  app->set_paused(false);
  EXPECT_EQ(log, (Log{"A.pause", "A.resume"}));
  EXPECT_FALSE(app->paused());
}

TEST_F(LifecycleTest, FindByNameAndByPath) {
  auto& root = app->create_root("UI Root");
  auto& camera = root.add_child("Camera");
  auto& panel = camera.add_child("ExitPanel");
  auto& deep = panel.add_child("Yes");
  struct Case {
    std::string path;
    engine::Node* expected;
  };
  // A path begins at a root, and each further part names a direct child. "UI Root/ExitPanel" fails
  // because it skips Camera, and "Camera/ExitPanel" because Camera is not a root.
  const std::vector<Case> cases = {
      {"UI Root", &root},
      {"UI Root/Camera/ExitPanel", &panel},
      {"UI Root/Camera/ExitPanel/Yes", &deep},
      {"UI Root/ExitPanel", nullptr},
      {"Camera/ExitPanel", nullptr},
      {"UI Root/Camera/Missing", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(app->find(c.path), c.expected) << c.path;
  // Unlike a path lookup from the app, find on a node reaches a bare name several levels down.
  EXPECT_EQ(root.find("Yes"), &deep);
  EXPECT_EQ(app->find_anywhere("ExitPanel"), &panel);
  panel.set_active(false);
  EXPECT_EQ(app->find("UI Root/Camera/ExitPanel"), &panel);  // hidden objects can still be found
  EXPECT_FALSE(deep.active_in_hierarchy());
}

TEST_F(LifecycleTest, WorldTransformComposesParents) {
  auto& parent = app->create_root("P");
  parent.set_position({100, 50});
  parent.set_scale(2);
  parent.set_rotation(90);
  auto& child = parent.add_child("C");
  child.set_position({10, 0});
  // Scale comes first, then rotation, then the parent's position: (10, 0) becomes (20, 0), turns
  // by 90 degrees to (0, 20), and lands on (100, 70).
  const auto world = child.world_position();
  EXPECT_NEAR(world.x, 100, 1e-4);
  EXPECT_NEAR(world.y, 70, 1e-4);
  // Setting a world position has to undo the parent's transform. The offset (-100, -50) turned
  // back by 90 degrees is (-50, 100), and halved it gives the local position (-25, 50).
  child.set_world_position({0, 0});
  EXPECT_NEAR(child.world_position().x, 0, 1e-4);
  EXPECT_NEAR(child.world_position().y, 0, 1e-4);
}

// The single instance of a type per app: two devices in one process keep their own.
class Session : public engine::Component {
 public:
  // Depends on the current app, so a caller outside the engine's own calls needs an App::Scope
  // around it.
  static Session* Instance() { return engine::App::current().instances().get<Session>(); }

 protected:
  void awake() override {
    if (Instance() != nullptr) {
      // A second copy leaves before it registers, so the first one stays the instance.
      node().destroy();
      return;
    }
    app().instances().set(this);
    node().keep_across_scenes();
  }
  // Passing this lets a rejected copy go without clearing the entry of the one that is registered.
  void on_destroy() override { app().instances().clear_if(this); }
};

TEST(TwoApps, DoNotSeeEachOthersInstances) {
  auto first = testing_support::make_app(testing_support::fresh_folder("two-a"));
  auto second = testing_support::make_app(testing_support::fresh_folder("two-b"));
  Session* first_session = nullptr;
  {
    // Each scope ends with its block, so the second app becomes current only after the first has
    // been released, and none is current at the end.
    engine::App::Scope scope(*first);
    first_session = &first->create_root("Session").add_component<Session>();
    EXPECT_EQ(Session::Instance(), first_session);
  }
  {
    engine::App::Scope scope(*second);
    EXPECT_EQ(Session::Instance(), nullptr);
    auto& own = second->create_root("Session").add_component<Session>();
    EXPECT_EQ(Session::Instance(), &own);
  }
  first->tick(0.1);
  second->tick(0.1);
  EXPECT_EQ(first->instances().get<Session>(), first_session);
  EXPECT_NE(second->instances().get<Session>(), first_session);
  EXPECT_EQ(engine::App::current_or_null(), nullptr);
}

}  // namespace

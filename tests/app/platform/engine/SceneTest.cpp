/*
 * Checks how scenes are loaded, replaced and refused. Two scenes share one builder and differ only
 * in a marker child, which tells the tests which one is standing. A requested load takes effect at
 * the end of a frame, and load_now acts at once only when called outside a frame. Keeper nodes
 * survive the change, so the copy built by the next scene has to remove itself.
 */
#include <gtest/gtest.h>

#include "app/platform/engine/App.h"
#include "tests/support/TestApp.h"

namespace {

// Keeps itself across scenes and lets only the first copy live, like the session object.
class Keeper : public engine::Component {
 public:
  // Set by a test on the first copy, to show that the same object, with its state, lives on after
  // the load.
  int value = 0;

 protected:
  void awake() override {
    if (app().instances().get<Keeper>() != nullptr) {
      node().destroy();
      return;
    }
    app().instances().set(this);
    node().keep_across_scenes();
  }
  void on_destroy() override { app().instances().clear_if(this); }
};

// Looks up a node built after it, in awake: the lookup must see the whole scene.
class LooksUpLater : public engine::Component {
 public:
  engine::Node* found = nullptr;

 protected:
  void awake() override { found = app().find("Root/Later"); }
};

// LooksUpLater is added before "Later" exists. Its lookup can succeed only if awake is held back
// until the builder has returned, unlike a component added outside a load, which awakes at once.
void build_scene(engine::App& app, const std::string& marker) {
  auto& root = app.create_root("Root");
  root.add_child(marker);
  root.add_component<LooksUpLater>();
  root.add_child("Later");
  app.create_root("Session").add_component<Keeper>();
}

struct SceneTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("scene"));

  void SetUp() override {
    app->scenes().add("One", [](engine::App& a) { build_scene(a, "OneMarker"); });
    app->scenes().add("Two", [](engine::App& a) { build_scene(a, "TwoMarker"); });
  }
};

TEST_F(SceneTest, KeptObjectSurvivesAndSecondCopyDestroysItself) {
  ASSERT_TRUE(app->scenes().load_now("One"));
  Keeper* first = app->instances().get<Keeper>();
  ASSERT_NE(first, nullptr);
  first->value = 42;
  // Building "Two" creates another "Session" node, whose Keeper finds the first one registered and
  // destroys its own node.
  app->scenes().load("Two");
  EXPECT_EQ(app->scenes().active(), "One");  // a load waits for the end of the frame
  app->tick(0.1);
  EXPECT_EQ(app->scenes().active(), "Two");
  EXPECT_EQ(app->instances().get<Keeper>(), first);
  EXPECT_EQ(first->value, 42);
  EXPECT_NE(app->find("Root/TwoMarker"), nullptr);
  EXPECT_EQ(app->find("Root/OneMarker"), nullptr);
  // The copy was destroyed during the load at the end of the previous frame, so one more frame
  // lets it leave the roots before they are counted.
  app->tick(0.1);
  int sessions = 0;
  for (const auto& root : app->roots()) sessions += root->name() == "Session" ? 1 : 0;
  EXPECT_EQ(sessions, 1);
}

TEST_F(SceneTest, AwakeSeesTheWholeSceneBuiltAfterIt) {
  app->scenes().load_now("One");
  auto* looker = app->find("Root")->get_component<LooksUpLater>();
  ASSERT_NE(looker, nullptr);
  EXPECT_EQ(looker->found, app->find("Root/Later"));
}

TEST_F(SceneTest, UnknownSceneChangesNothing) {
  app->scenes().load_now("One");
  EXPECT_FALSE(app->scenes().load_now("Nowhere"));
  // The queued form has no result to return, so the failure shows only in the log, and the
  // standing scene is kept whole.
  app->scenes().load("Nowhere");
  app->tick(0.1);
  EXPECT_EQ(app->scenes().active(), "One");
  EXPECT_NE(app->find("Root/OneMarker"), nullptr);
  EXPECT_FALSE(app->recent_log().empty());
}

TEST_F(SceneTest, LoadRequestedInsideAFrameWaitsForItsEnd) {
  class Loader : public engine::Component {
   protected:
    // Loading at once would tear down the very node whose update is running. The request is held
    // until the frame ends, and the Loader then goes away with scene "One".
    void update(double) override { app().scenes().load_now("Two"); }
  };
  app->scenes().load_now("One");
  app->find("Root")->add_component<Loader>();
  app->tick(0.1);
  EXPECT_EQ(app->scenes().active(), "Two");
}

}  // namespace

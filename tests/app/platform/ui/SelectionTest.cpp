/*
 * Drives buttons, toggles and toggle groups on the nodes of a headless app and checks both their
 * state and the calls their handlers receive. The fixtures hang the widgets under the root node
 * and register handlers that count clicks or log changes, so a silent change can be told from a
 * reported one. Starting a group and clearing away destroyed nodes happen in a frame, so the tests
 * call tick() before they check such effects.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/platform/ui/ToggleGroup.h"
#include "tests/app/platform/ui/UiTest.h"

namespace {

using ui_test::UiTest;

// The members build on each other in declaration order: root, then panel, holder and button.
// Moving one up would use a reference before it is bound.
struct ButtonTest : UiTest {
  engine::Node& panel = root.add_child("Panel");
  engine::Node& holder = panel.add_child("Button");
  ui::Button& button = holder.add_component<ui::Button>();
  int clicks = 0;

  ButtonTest() { button.on_click.add([this] { ++clicks; }); }
};

TEST_F(ButtonTest, ClickFiresOnlyWhenInteractableActiveAndEnabled) {
  struct Case {
    const char* what;
    std::function<void(ButtonTest&)> spoil;
  };
  // Each case breaks one condition and leaves the other three intact. With the parent hidden the
  // button's own node is still active, so the refusal has to come from the hierarchy.
  const std::vector<Case> cases = {
      {"not interactable", [](ButtonTest& t) { t.button.interactable = false; }},
      {"own node hidden", [](ButtonTest& t) { t.holder.set_active(false); }},
      {"parent hidden", [](ButtonTest& t) { t.panel.set_active(false); }},
      {"component disabled", [](ButtonTest& t) { t.button.set_enabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one button, so whatever the previous case spoiled is restored first.
    clicks = 0;
    button.interactable = true;
    holder.set_active(true);
    panel.set_active(true);
    button.set_enabled(true);
    // This click proves the restore worked and brings the count to 1; a count still at 1
    // afterwards shows the refused click never reached the handler.
    ASSERT_TRUE(button.click());
    c.spoil(*this);
    EXPECT_FALSE(button.click());
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ButtonTest, HandlerOfDestroyedOwnerIsNotCalled) {
  engine::Node& screen = root.add_child("Screen");
  auto& owner = screen.add_component<ui::Button>();  // any component serves as an owner
  int owned_calls = 0;
  button.on_click.add(owner.liveness(), [&] { ++owned_calls; });

  ASSERT_TRUE(button.click());
  EXPECT_EQ(owned_calls, 1);

  screen.destroy();
  tick();
  ASSERT_TRUE(button.click());
  EXPECT_EQ(owned_calls, 1);
  EXPECT_EQ(clicks, 2);  // the unowned handler still runs
}

TEST_F(ButtonTest, HitAreaFollowsSizeSpriteAndWorldScale) {
  panel.set_position({100, 0});
  panel.set_scale(2);
  holder.set_position({10, 0});  // world centre (120, 0)
  EXPECT_FALSE(button.hit_test({120, 0})) << "no size and no sprite: nothing hits";

  holder.add_component<ui::Sprite>("btn").size = {40, 20};  // 80 x 40 on screen
  // The area reaches 40 and 20 units from the centre (120, 0): x from 80 to 160, y from -20 to 20.
  EXPECT_TRUE(button.hit_test({159, 19}));
  EXPECT_FALSE(button.hit_test({161, 0}));
  EXPECT_FALSE(button.hit_test({120, 21}));

  // Scaled by 2 this is 20 x 20, so x runs from 110 to 130. The point (131, 0) misses, though the
  // sprite's area would contain it.
  button.size = engine::Vec2{10, 10};  // an explicit size wins over the sprite
  EXPECT_TRUE(button.hit_test({129, -9}));
  EXPECT_FALSE(button.hit_test({131, 0}));
}

// Records every change of every toggle as "name:on|off", in the order they were reported.
struct ToggleTest : UiTest {
  engine::Node& group_node = root.add_child("Group");
  ui::ToggleGroup& group = group_node.add_component<ui::ToggleGroup>();
  std::vector<ui::Toggle*> toggles;
  std::vector<std::string> changes;

  ui::Toggle& make(const std::string& name, bool on = false, bool grouped = true) {
    auto& toggle = group_node.add_child(name).add_component<ui::Toggle>();
    // The starting state is set silently before joining and the handler is added last, so nothing
    // done here lands in `changes`.
    toggle.set_is_on(on, false);
    if (grouped) toggle.set_group(&group);
    toggle.on_value_changed.add([this, name](bool value) { changes.push_back(name + (value ? ":on" : ":off")); });
    toggles.push_back(&toggle);
    return toggle;
  }
};

TEST_F(ToggleTest, LoneToggleFlipsAndNotifiesOnlyWhenAsked) {
  auto& t = make("T", false, false);
  EXPECT_TRUE(t.click());
  EXPECT_TRUE(t.is_on());
  t.set_is_on(false, false);
  EXPECT_FALSE(t.is_on());
  t.set_is_on(false);  // no change: no report
  t.interactable = false;
  EXPECT_FALSE(t.click());
  EXPECT_FALSE(t.is_on());
  EXPECT_EQ(changes, (std::vector<std::string>{"T:on"}));
}

TEST_F(ToggleTest, GroupWithoutSwitchOffKeepsExactlyOneOn) {
  auto& a = make("A");
  auto& b = make("B");
  auto& c = make("C");
  tick();  // the group starts: its first member is switched on
  EXPECT_TRUE(a.is_on());
  EXPECT_EQ(group.active_toggle(), &a);
  EXPECT_EQ(changes, (std::vector<std::string>{"A:on"}));

  changes.clear();
  EXPECT_TRUE(c.click());
  // The toggle that goes off reports before the one that comes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "C:on"}));
  EXPECT_FALSE(a.is_on());
  EXPECT_FALSE(b.is_on());

  changes.clear();
  EXPECT_FALSE(c.click()) << "the one that is on stays on";
  c.set_is_on(false);
  EXPECT_TRUE(c.is_on());
  EXPECT_TRUE(changes.empty());

  // The silent flag also covers the toggle the group turns off in exchange.
  b.set_is_on(true, false);  // silent hand-over: nobody reports
  EXPECT_TRUE(b.is_on());
  EXPECT_FALSE(c.is_on());
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, GroupWithSwitchOffMayHaveNoneOn) {
  group.allow_switch_off = true;
  auto& a = make("A");
  auto& b = make("B", true);
  tick();
  EXPECT_FALSE(a.is_on()) << "nothing is forced on";
  EXPECT_TRUE(b.click());
  EXPECT_EQ(group.active_toggle(), nullptr);
  EXPECT_TRUE(a.click());
  EXPECT_TRUE(b.click());
  EXPECT_FALSE(a.is_on());
  // B goes off alone, A comes on with nothing to replace, then clicking B turns A off first.
  EXPECT_EQ(changes, (std::vector<std::string>{"B:off", "A:on", "A:off", "B:on"}));
}

TEST_F(ToggleTest, JoiningOnWhileAnotherIsOnSwitchesTheNewcomerOff) {
  // No tick runs here, so joining alone settles the conflict in favour of the member already on.
  auto& a = make("A", true);
  auto& b = make("B", true);
  EXPECT_TRUE(a.is_on());
  EXPECT_FALSE(b.is_on());
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, DestroyedMembersAndGroupsAreForgotten) {
  auto& a = make("A", true);
  auto& b = make("B");
  a.node().destroy();
  tick();
  EXPECT_EQ(group.toggles(), (std::vector<ui::Toggle*>{&b}));
  EXPECT_TRUE(b.click());  // turning the others off skips the destroyed one
  EXPECT_TRUE(b.is_on());

  engine::Node& other = root.add_child("Other");
  // Joining a second group takes the toggle out of the first.
  b.set_group(&other.add_component<ui::ToggleGroup>());
  EXPECT_TRUE(group.toggles().empty());
  other.destroy();
  tick();
  EXPECT_EQ(b.group(), nullptr);
  EXPECT_TRUE(b.click()) << "no group left to keep it on";
  EXPECT_FALSE(b.is_on());
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/ui_support/WindowStack.h"
#include "app/ui_support/WindowStackElement.h"
#include "tests/support/TestApp.h"

namespace {

using ui_support::WindowStack;
using ui_support::WindowStackElement;

// A menu with an exit panel and windows A, B and C, all hidden.
struct Menu {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("windows"));
  engine::Node& root = app->create_root("Menu");
  WindowStack& ws = root.add_component<WindowStack>();
  engine::Node& exit_panel = root.add_child("ExitPanel");
  std::map<std::string, engine::Node*> windows;

  Menu() {
    exit_panel.set_active(false);
    ws.ExitPanel = &exit_panel;
    for (const char* name : {"A", "B", "C"}) {
      auto& window = root.add_child(name);
      window.set_active(false);
      window.add_component<WindowStackElement>(ws);
      windows[name] = &window;
    }
  }

  // Steps: "+A" shows A, "-A" hides A by its own close button, "<" presses the back key.
  void run(const std::string& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const char op = steps[i];
      if (op == '<') {
        app->input().press(engine::Key::Escape);
        app->tick(0.1);
        continue;
      }
      const std::string name(1, steps[++i]);
      if (op == '+') windows[name]->get_component<WindowStackElement>()->Show();
      if (op == '-') windows[name]->set_active(false);
    }
  }

  std::string shown() const {
    std::string out;
    for (const auto& [name, node] : windows) {
      if (node->active_self()) out += name;
    }
    return out;
  }

  std::string stack_names() const {
    std::string out;
    for (const auto* node : ws.stack) out += node->name();
    return out;
  }
};

TEST(WindowStack, BackKeyAndCloseButtonsInTurn) {
  struct Case {
    std::string steps;
    std::string shown;
    std::string stack;
    bool exit_panel;
  };
  const std::vector<Case> cases = {
      {"<", "", "", true},                        // nothing open: the exit panel
      {"+A+B<", "A", "A", false},                 // back hides the last opened
      {"+A+B<<", "", "", false},
      {"+A+B<<<", "", "", true},
      {"+A+B-A<", "", "", false},                 // closed from the middle, then back hides B
      {"+A+B+C-B<", "A", "A", false},
      {"+A+A<", "", "A", false},                  // shown twice: pushed twice
      {"+A+A<<", "", "", false},                  // the second back finds it hidden already
      {"+A+A<<<", "", "", true},
      {"+A<+B-B<", "", "", true},                 // a window at the position back closed before
  };
  for (const auto& c : cases) {
    Menu menu;
    menu.run(c.steps);
    EXPECT_EQ(menu.shown(), c.shown) << c.steps;
    EXPECT_EQ(menu.stack_names(), c.stack) << c.steps;
    EXPECT_EQ(menu.exit_panel.active_self(), c.exit_panel) << c.steps;
    EXPECT_EQ(menu.ws.currentID, static_cast<int>(menu.ws.stack.size())) << c.steps;
  }
}

TEST(WindowStack, ElementIdsFollowTheirWindowsDown) {
  Menu menu;
  menu.run("+A+B+C-A");
  EXPECT_EQ(menu.windows["B"]->get_component<WindowStackElement>()->id, 0);
  EXPECT_EQ(menu.windows["C"]->get_component<WindowStackElement>()->id, 1);
  EXPECT_EQ(menu.windows["A"]->get_component<WindowStackElement>()->id, -1);
}

TEST(WindowStack, BackWithNoWindowChangesNothingElse) {
  Menu menu;
  menu.run("<<");
  EXPECT_TRUE(menu.exit_panel.active_self());
  EXPECT_EQ(menu.ws.currentID, 0);
  EXPECT_EQ(menu.ws.lastBackID, 0);
  EXPECT_TRUE(menu.ws.stack.empty());
}

// A window with a close routine of its own is closed by it: here the routine hides it a moment
// later (as a closing animation would) and shows A, where its close control leads.
TEST(WindowStack, BackRunsAWindowsOwnCloseRoutine) {
  Menu menu;
  engine::Node& b = *menu.windows["B"];
  int closes = 0;
  b.get_component<WindowStackElement>()->close = [&] {
    ++closes;
    menu.windows["A"]->get_component<WindowStackElement>()->Show();
  };
  menu.run("+B<");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(menu.stack_names(), "A") << "B left the stack, A came on";
  b.set_active(false);  // the routine's animation ends
  EXPECT_EQ(menu.stack_names(), "A") << "hiding it later leaves A alone";
  EXPECT_EQ(menu.shown(), "A");
  menu.run("<");
  EXPECT_EQ(menu.shown(), "");
  EXPECT_FALSE(menu.exit_panel.active_self());
  EXPECT_EQ(menu.ws.currentID, 0);
}

// A window that stays active while put away (a panel that slides in and out) is on the stack
// while its element is enabled.
TEST(WindowStack, AWindowThatSlidesIsOnTheStackWhileItsElementIsEnabled) {
  Menu menu;
  engine::Node& slide = menu.root.add_child("S");
  auto& element = slide.add_component<WindowStackElement>(menu.ws);
  element.set_enabled(false);
  int closes = 0;
  element.close = [&] {
    ++closes;
    element.set_enabled(false);  // slides away, still active
  };
  menu.app->tick(0.1);
  EXPECT_EQ(menu.stack_names(), "");
  menu.run("+A");
  element.set_enabled(true);
  EXPECT_EQ(menu.stack_names(), "AS");
  menu.run("<");
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(slide.active_self());
  EXPECT_EQ(menu.stack_names(), "A");
  element.set_enabled(true);
  menu.run("-A");
  element.set_enabled(false);  // put away by its own button
  EXPECT_EQ(menu.stack_names(), "");
  menu.run("<");
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(menu.exit_panel.active_self());
}

TEST(WindowStack, TearingDownTheMenuInAnyOrderIsSafe) {
  Menu menu;
  menu.run("+A+B");
  menu.root.destroy();
  menu.app->tick(0.1);
  EXPECT_TRUE(menu.app->roots().empty());
}

}  // namespace

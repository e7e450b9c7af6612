#pragma once
// A headless device showing "MenuScene", with helpers to tap its buttons and read its panels.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/session/GameManager.h"
#include "tests/support/TestApp.h"

namespace menu_test {

inline constexpr char kCamera[] = "Menu/Camera/";

class MenuFixture : public ::testing::Test {
 public:
  void SetUp() override { open(scenes::build_menu_scene); }

  // Opens the menu built by `builder` on a fresh device and runs its first frames.
  void open(engine::SceneManager::Builder builder, std::uint64_t seed = 1) {
    scope.reset();
    app.reset();
    app = testing_support::make_app(testing_support::fresh_folder("menu"), seed);
    scenes::register_scenes(*app);
    app->scenes().add(scenes::kMenuScene, std::move(builder));
    ASSERT_TRUE(app->scenes().load_now(scenes::kMenuScene));
    scope = std::make_unique<engine::App::Scope>(*app);
    session().isLogin = true;  // signed in earlier in this run: the menu opens at home
    run(0.2);
  }

  void run(double seconds) { app->run_for(seconds, 0.05); }

  engine::Node& node(const std::string& path) {
    engine::Node* found = app->find(kCamera + path);
    if (found == nullptr) ADD_FAILURE() << "no " << path;
    return found != nullptr ? *found : *app->find("Menu");
  }
  bool shown(const std::string& path) { return node(path).active_in_hierarchy(); }
  // Taps a button; fails the test when it cannot be tapped.
  void tap(const std::string& path) {
    auto* button = node(path).get_component<ui::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->click()) << path << " cannot be tapped";
    app->tick(0.05);
  }
  std::string text(const std::string& path) {
    auto* label = node(path).get_component<ui::Label>();
    return label != nullptr ? label->text : "<no label at " + path + ">";
  }
  offlineplay::GameManager& session() { return *app->instances().get<offlineplay::GameManager>(); }
  offlineplay::MenuManager& menu() { return *app->find("Menu")->get_component<offlineplay::MenuManager>(); }
  bool logged(const std::string& line) const {
    for (const auto& entry : app->recent_log()) {
      if (entry == line) return true;
    }
    return false;
  }

  void TearDown() override {
    scope.reset();
    app.reset();
  }

  std::unique_ptr<engine::App> app;
  std::unique_ptr<engine::App::Scope> scope;
};

}  // namespace menu_test

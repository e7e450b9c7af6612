// A whole game against the computer played with the mouse in a real window: the menu's game
// settings, the seat count and colour, the die and the pawns, to the ranking and back to the
// menu. Mouse events go through SDL's own event queue to the window's input routing. Meant to
// run under Xvfb; with no display it uses SDL's offscreen driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/Window.h"
#include "app/platform/ui/Button.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoDiceController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "rules/socket/BoardLayout.h"
#include "tests/support/TestApp.h"

namespace {

constexpr double kFrame = 1.0 / 20;  // virtual seconds per frame: the game runs faster than real time
constexpr int kMaxFrames = 60000;

struct ClickThroughTest : ::testing::Test {
  std::unique_ptr<engine::App> device;
  std::unique_ptr<sdl::Window> window;

  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = testing_support::make_app(testing_support::fresh_folder("sdl-click-through"), 11);
    scenes::register_scenes(*device);
    ASSERT_TRUE(device->scenes().load_now("MenuScene"));
    // Signing in has screens and tests of its own: this device starts signed in, on the home screen.
    session().isLogin = true;
    sdl::WindowOptions options;
    options.software = true;
    options.vsync = false;
    options.renderer.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
    options.renderer.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
    auto opened = sdl::Window::open(*device, options);
    ASSERT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
    window = std::move(opened).value();
    frames(5);
  }

  void frames(int count) { window->run_frames(count, kFrame); }

  void push_button(Uint32 type, engine::Vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // A left click at a canvas point, pressed and released over two frames.
  void click(engine::Vec2 canvas) {
    const engine::Vec2 at = window->renderer().transform().to_window(canvas);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Sint32>(at.x);
    motion.motion.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&motion);
    push_button(SDL_MOUSEBUTTONDOWN, at);
    frames(1);
    push_button(SDL_MOUSEBUTTONUP, at);
    frames(2);
  }

  // The node called `name` once it is shown (waiting out the screens' openings); null when it
  // is not shown within a few seconds.
  engine::Node* shown(const std::string& name) {
    for (int frame = 0; frame < 100; ++frame) {
      engine::Node* node = device->find_anywhere(name);
      if (node != nullptr && node->active_in_hierarchy()) return node;
      frames(1);
    }
    return nullptr;
  }

  void click(const engine::Node& node, engine::Vec2 offset = {}) { click(node.world_position() + offset); }

  offlineplay::GameManager& session() { return *device->instances().get<offlineplay::GameManager>(); }
};

TEST_F(ClickThroughTest, AGameAgainstTheComputerIsPlayedWithTheMouseToTheRanking) {
  engine::Node* vs_computer = shown("VsComputerMode");
  ASSERT_NE(vs_computer, nullptr);
  click(*vs_computer);
  ASSERT_NE(shown("MultiplayerModePanel"), nullptr);
  frames(10);  // its opening
  engine::Node& settings = *shown("MultiplayerModePanel");
  ASSERT_EQ(session()._Wifi, offlineplay::WIFI::vsComputer);

  click(*settings.find("Variants")->find("quick"));
  EXPECT_EQ(session()._GameMode, offlineplay::GameMode::quick);
  click(*settings.find("PlayersNumber")->find("2"));
  EXPECT_EQ(session()._GamePlayType, offlineplay::GamePlayType::two);
  // A colour entry takes taps on its swatch, and one tap turns every seat's colour a step; its
  // name field beside it takes its own taps and leaves the colours alone.
  engine::Node& own_colour = *settings.find("ComputerSeats")->find("Seat0");
  click(*own_colour.find("Swatch"));
  EXPECT_EQ(session()._PlayerType, offlineplay::PlayerType::red);
  click(*own_colour.find("PlayerName"));
  EXPECT_EQ(session()._PlayerType, offlineplay::PlayerType::red);

  click(*settings.find("Start"));
  ASSERT_NE(shown("Board4p"), nullptr);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->playerCount, 2);
  offlineplay::LudoPlayerController& own = *table->PlayerControllers.front();
  EXPECT_FALSE(own.isAUTO);

  int rolls = 0;
  int moves = 0;
  for (int frame = 0; frame < kMaxFrames && !table->GameEndPopup->active_self(); ++frame) {
    offlineplay::LudoDiceController& dice = *own.DiceController;
    const auto* roll = dice.diceInit->get_component<ui::Button>();
    if (table->TurnId() == 0 && dice.isTurn && !dice.isRolled && dice.diceInit->active_in_hierarchy() && roll->can_interact()) {
      click(*dice.diceInit);
      ASSERT_TRUE(dice.diceRoll->active_self() || dice.isRolled) << "a click on the die rolls it";
      ++rolls;
      continue;
    }
    offlineplay::LudoPawnController* movable = nullptr;
    for (const auto& pawn : own.Pawns->children()) {
      auto* controller = pawn->get_component<offlineplay::LudoPawnController>();
      if (controller != nullptr && controller->highlighted()) movable = controller;
    }
    if (table->TurnId() == 0 && movable != nullptr) {
      click(movable->node());
      frames(10);
      ASSERT_FALSE(movable->highlighted()) << "a click on a pawn that may move moves one";
      ++moves;
      continue;
    }
    frames(1);
  }
  ASSERT_TRUE(table->GameEndPopup->active_self()) << "the game ended within " << kMaxFrames << " frames";
  EXPECT_FALSE(own.isAUTO);  // every roll and move of the player's seat came from the mouse
  RecordProperty("rolls", rolls);
  RecordProperty("moves", moves);
  EXPECT_GE(rolls, 3);
  EXPECT_GE(moves, 1);
  ASSERT_EQ(table->Ranking.size(), 2u);
  engine::Node* close = shown("CloseButton");
  frames(10);  // the popup's opening
  ASSERT_NE(close, nullptr);
  click(*close);
  for (int frame = 0; frame < 200 && device->find_anywhere("Board4p") != nullptr; ++frame) frames(1);
  EXPECT_EQ(device->find_anywhere("Board4p"), nullptr) << "the ranking's button leads back to the menu";
  EXPECT_NE(device->find_anywhere("VsComputerMode"), nullptr);
}

}  // namespace

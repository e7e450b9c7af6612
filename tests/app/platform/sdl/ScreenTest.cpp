// The app's own screens drawn offscreen to PNG, checked where their nodes are.

#include <functional>
#include <string>

#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/SeatColors.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/Scenes.h"
#include "app/socket_table/rules/BoardLayout.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using offlineplay::rules::BoardLayout;
using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::kBackground;
using sdl_test::near;
using sdl_test::Vec2;

void for_each_shown(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  if (!node.active_in_hierarchy()) return;
  visit(node);
  for (const auto& child : node.children()) for_each_shown(*child, visit);
}

struct ScreenTest : ::testing::Test {
  std::unique_ptr<engine::App> device = testing_support::make_app(testing_support::fresh_folder("sdl-screens"));

  // Opens `scene`, lets it settle, and draws it as the window would at its starting size.
  Frame open(const std::string& scene) {
    scenes::register_scenes(*device);
    EXPECT_TRUE(device->scenes().load_now(scene));
    testing_support::tick_frames(*device, 30, 1.0 / 30);
    sdl::RendererOptions options;
    options.four_seat_board = sdl::plan_of(BoardLayout::fourSeat());
    options.six_seat_board = sdl::plan_of(BoardLayout::sixSeat());
    return sdl_test::render(*device, "screen_" + scene, 540, 960, options);
  }

  void for_each_shown(const std::function<void(const engine::Node&)>& visit) const {
    for (const auto& root : device->roots()) ::for_each_shown(*root, visit);
  }
};

TEST_F(ScreenTest, MenuShowsItsTitleAndItsButtonsWhereTheirNodesAre) {
  const Frame frame = open("MenuScene");
  int buttons = 0;
  for_each_shown([&](const engine::Node& node) {
    const auto* button = node.get_component<ui::Button>();
    const auto* sprite = node.get_component<ui::Sprite>();
    if (button == nullptr || sprite == nullptr || sprite->picture != "button") return;
    ++buttons;
    // Beside the caption, inside the button's left end: the button's green.
    const Rgba left = frame.at(node.world_position() + Vec2{-0.45f * sprite->size.x, 0});
    EXPECT_GT(left.g, left.r + 40) << node.name();
    EXPECT_GT(left.g, left.b + 40) << node.name();
    EXPECT_PRED2(near, frame.at(node.world_position() + Vec2{-0.5f * sprite->size.x - 20, 0}), kBackground) << node.name();
  });
  EXPECT_GE(buttons, 1);
  const engine::Node* title = device->find_anywhere("Title");
  ASSERT_NE(title, nullptr);
  // The title's letters: white pixels around the node, on the background.
  int white = 0;
  const Vec2 at = title->world_position();
  for (float x = -150; x <= 150; x += 2) {
    for (float y = -50; y <= 50; y += 2) white += near(frame.at(at + Vec2{x, y}), Rgba{255, 255, 255, 255}, 30) ? 1 : 0;
  }
  EXPECT_GT(white, 300);
}

TEST_F(ScreenTest, TableBoardIsDrawnUnderItsSquaresAndPawnsInTheirColours) {
  const Frame frame = open("GameSceneoff");
  const engine::Node* board = device->find_anywhere("Board4p");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->active_in_hierarchy());
  const auto* picture = board->get_component<ui::Sprite>();
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(picture->picture.starts_with("board4p_")) << picture->picture;
  const auto own = sdl::seat_color_value(picture->picture.substr(8));
  ASSERT_TRUE(own.has_value()) << picture->picture;
  // The bottom seat's home stretch, at the squares the rules walk, in the player's colour.
  const BoardLayout& layout = BoardLayout::fourSeat();
  const auto& route = layout.positions[0].route;
  for (auto it = route.end() - BoardLayout::kHomeSquares; it != route.end() - 1; ++it) {
    const auto p = layout.squares[*it].position;
    const Vec2 square{p.x - BoardLayout::kCanvasWidth / 2, BoardLayout::kCanvasHeight / 2 - p.y};
    EXPECT_PRED3(near, frame.at(board->world_position() + square), sdl::seat_color_rgba(*own), 16) << int{*it};
  }
  // Every pawn shown is drawn in the colour its picture names.
  int pawns = 0;
  for_each_shown([&](const engine::Node& node) {
    const auto* sprite = node.get_component<ui::Sprite>();
    if (sprite == nullptr || !sprite->picture.starts_with("pawn_") || node.world_opacity() < 1) return;
    const auto colour = sdl::seat_color_value(sprite->picture.substr(5));
    if (!colour) return;
    ++pawns;
    // A pawn's middle is its colour, a little lighter.
    const Rgba wanted = sdl::seat_color_rgba(*colour).lighter(0.15f);
    EXPECT_PRED3(near, frame.at(node.world_position()), wanted, 25) << node.name() << " " << sprite->picture;
  });
  EXPECT_GE(pawns, 8);
}

}  // namespace

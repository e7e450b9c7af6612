// The app's own screens drawn offscreen to PNG, checked where their nodes are.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/sdl/DrawOrder.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/SeatColors.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "rules/socket/BoardLayout.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using rules::socket::BoardLayout;
using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::kBackground;
using sdl_test::near;
using sdl_test::Vec2;

constexpr Rgba kMagenta{255, 0, 255, 255};

void for_each_shown(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  if (!node.active_in_hierarchy()) return;
  visit(node);
  for (const auto& child : node.children()) for_each_shown(*child, visit);
}

Vec2 turned(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// The colour value a seat picture ("pawn_red") names; 0 for an undressed or unknown one.
int colour_of(const std::string& picture, std::string_view prefix) {
  if (!picture.starts_with(prefix)) return 0;
  return sdl::seat_color_value(std::string_view(picture).substr(prefix.size())).value_or(0);
}

struct ScreenTest : ::testing::Test {
  std::unique_ptr<engine::App> device = testing_support::make_app(testing_support::fresh_folder("sdl-screens"));

  ScreenTest() { scenes::register_scenes(*device); }

  // Opens `scene` and lets it settle.
  void open(const std::string& scene) {
    ASSERT_TRUE(device->scenes().load_now(scene));
    testing_support::tick_frames(*device, 30, 1.0 / 30);
  }

  // The menu of a device that has signed in: its home screen rather than the sign-in one.
  void open_home() {
    ASSERT_TRUE(device->scenes().load_now(scenes::kMenuScene));
    auto* session = device->instances().get<offlineplay::GameManager>();
    ASSERT_NE(session, nullptr);
    session->isLogin = true;
    testing_support::tick_frames(*device, 30, 1.0 / 30);
    ASSERT_NE(shown("HomePanel"), nullptr);
  }

  // A table against the computer with `seats` seats and the seat colours `colours` from the
  // player's own (as the lobby's colour choice leaves them).
  void open_table(offlineplay::GamePlayType seats, std::vector<int> colours = {1, 2, 3, 4, 5, 6}) {
    open(scenes::kMenuScene);
    auto* session = device->instances().get<offlineplay::GameManager>();
    ASSERT_NE(session, nullptr);
    session->_Wifi = offlineplay::WIFI::vsComputer;
    session->_GamePlayType = seats;
    session->_PlayerType = static_cast<offlineplay::PlayerType>(colours.front());
    session->playerColors = std::move(colours);
    open(scenes::kGameSceneoff);
  }

  // Draws the device as the window would at its starting size.
  Frame draw(const std::string& name) const {
    sdl::RendererOptions options;
    options.four_seat_board = sdl::plan_of(BoardLayout::fourSeat());
    options.six_seat_board = sdl::plan_of(BoardLayout::sixSeat());
    return sdl_test::render(*device, "screen_" + name, 540, 960, options);
  }

  // The node called `name` when it is shown; null otherwise.
  const engine::Node* shown(const char* name) const {
    const engine::Node* node = device->find_anywhere(name);
    return node != nullptr && node->active_in_hierarchy() ? node : nullptr;
  }

  void for_each_shown(const std::function<void(const engine::Node&)>& visit) const {
    for (const auto& root : device->roots()) ::for_each_shown(*root, visit);
  }

  // Whether a shown picture other than the board's own, and outside `own`, lies over `point`.
  bool covered(Vec2 point, const engine::Node* own = nullptr) const {
    bool over = false;
    for_each_shown([&](const engine::Node& node) {
      for (const engine::Node* n = &node; n != nullptr && own != nullptr; n = n->parent()) {
        if (n == own) return;
      }
      const auto* sprite = node.get_component<ui::Sprite>();
      if (sprite == nullptr || sprite->picture.starts_with("board") || sprite->picture.starts_with("line") ||
          sprite->size.x == 0 || node.world_opacity() <= 0.1f) {
        return;
      }
      const Vec2 half = sprite->size * node.world_scale() * 0.5f;
      const Vec2 d = point - node.world_position();
      over = over || (std::abs(d.x) <= std::abs(half.x) + 4 && std::abs(d.y) <= std::abs(half.y) + 4);
    });
    return over;
  }

  // Every shown picture and button under `panel` lies within the panel's backdrop, but for a
  // scroll view's content, which scrolls under its view; and no two controls share a tap area.
  void expect_on_its_panel(const engine::Node& panel) const {
    const Vec2 centre = panel.world_position();
    const Vec2 body = panel.get_component<ui::Sprite>()->size * panel.world_scale() * 0.5f;
    std::vector<std::pair<const engine::Node*, sdl::CanvasRect>> taps;
    ::for_each_shown(panel, [&](const engine::Node& node) {
      // Buttons and text fields; a toggle lies on the button that sets it on purpose.
      const ui::Selectable* tap = node.get_component<ui::Button>();
      if (tap == nullptr) tap = node.get_component<ui::Input>();
      if (tap != nullptr && tap->is_active_and_enabled()) {
        const auto* picture = node.get_component<ui::Sprite>();
        const Vec2 half = tap->size.value_or(picture != nullptr ? picture->size : Vec2{}) * node.world_scale() * 0.5f;
        const Vec2 at = node.world_position();
        const sdl::CanvasRect area{at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
        for (const auto& [other, taken] : taps) {
          EXPECT_FALSE(area.left < taken.right && taken.left < area.right && area.bottom < taken.top &&
                       taken.bottom < area.top)
              << node.name() << " over " << other->name();
        }
        taps.emplace_back(&node, area);
      }
      const auto* sprite = node.get_component<ui::Sprite>();
      const auto* button = node.get_component<ui::Button>();
      if (&node == &panel || node.world_opacity() <= 0.1f) return;
      for (const engine::Node* n = node.parent(); n != &panel; n = n->parent()) {
        if (n->get_component<ui::ScrollView>() != nullptr) return;
      }
      const Vec2 size = sprite != nullptr ? sprite->size : button != nullptr ? button->size.value_or(Vec2{}) : Vec2{};
      const Vec2 half = size * node.world_scale() * 0.5f;
      const Vec2 at = node.world_position() - centre;
      EXPECT_LE(std::abs(at.x) + std::abs(half.x), body.x + 2) << node.name();
      EXPECT_LE(std::abs(at.y) + std::abs(half.y), body.y + 2) << node.name();
    });
  }

  // No shown picture is the magenta stand-in of a name the window does not know.
  void expect_no_placeholder(const Frame& frame) const {
    for_each_shown([&](const engine::Node& node) {
      const auto* sprite = node.get_component<ui::Sprite>();
      if (sprite == nullptr || sprite->picture.empty() || !sprite->is_active_and_enabled() || node.world_opacity() < 1) {
        return;
      }
      EXPECT_FALSE(near(frame.at(node.world_position()), kMagenta, 40)) << node.name() << " " << sprite->picture;
    });
  }

  // Each yard of `layout` is drawn in the colour of the pawns standing in it, and each pawn's
  // middle in its own colour. Yards wholly under a seat panel are not looked at; `seen` counts
  // the yards and the pawns looked at.
  struct Seen {
    int yards = 0;
    int pawns = 0;
  };
  Seen expect_yards_in_their_pawns_colours(const Frame& frame, const BoardLayout& layout, const char* pawn_groups) {
    const engine::Node* pawns = device->find_anywhere(pawn_groups);
    EXPECT_NE(pawns, nullptr);
    Seen seen;
    if (pawns == nullptr) return seen;
    const sdl::BoardPlan plan = sdl::plan_of(layout);
    // The board's node may sit off the canvas's middle; its pawn groups share its place.
    const Vec2 centre = pawns->parent()->world_position() + sdl::board_centre(layout);
    for (const sdl::BoardYard& yard : plan.yards) {
      SCOPED_TRACE("yard " + std::to_string(yard.seat));
      const engine::Node& group = pawns->child(static_cast<std::size_t>(yard.seat));
      const auto* first = group.child(0).get_component<ui::Sprite>();
      const int colour = first != nullptr ? colour_of(first->picture, "pawn_") : 0;
      if (colour == 0) {
        ADD_FAILURE() << "the pawns of this yard wear no seat colour";
        continue;
      }
      // In the yard's coloured band, between its rim and its white middle, wherever no seat
      // panel lies over it.
      int checked = 0;
      for (const Vec2 way : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, 1},
                             Vec2{-1, -1}}) {
        const Vec2 point = centre + yard.centre + turned(way * (0.41f * yard.size), yard.rotation);
        if (covered(point)) continue;
        ++checked;
        EXPECT_PRED3(near, frame.at(point), sdl::seat_color_rgba(colour), 16) << point.x << "," << point.y;
      }
      seen.yards += checked > 0 ? 1 : 0;
      if (!group.active_in_hierarchy()) continue;
      for (const auto& pawn : group.children()) {
        const auto* sprite = pawn->get_component<ui::Sprite>();
        if (!pawn->active_in_hierarchy() || sprite == nullptr) continue;
        // The whole pawn waits on the yard's white middle, clear of its coloured frame.
        const Vec2 offset = turned(pawn->world_position() - centre - yard.centre, -yard.rotation);
        const float reach = sprite->size.x * pawn->world_scale().x / 2;
        EXPECT_LE(std::max(std::abs(offset.x), std::abs(offset.y)) + reach, yard.well / 2) << pawn->name();
        EXPECT_EQ(colour_of(sprite->picture, "pawn_"), colour) << pawn->name();
        // A pawn's middle is its colour, a little lighter.
        const Rgba wanted = sdl::seat_color_rgba(colour).lighter(0.15f);
        EXPECT_PRED3(near, frame.at(pawn->world_position()), wanted, 25) << pawn->name() << " " << sprite->picture;
        ++seen.pawns;
      }
    }
    return seen;
  }
};

TEST_F(ScreenTest, MenuShowsItsTitleAndItsButtonsWhereTheirNodesAre) {
  open_home();
  const Frame frame = draw("menu");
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
  });
  EXPECT_GE(buttons, 1);
  const engine::Node* title = device->find_anywhere("Title");
  ASSERT_NE(title, nullptr);
  // The title's letters: white pixels around the node.
  int white = 0;
  const Vec2 at = title->world_position();
  for (float x = -150; x <= 150; x += 2) {
    for (float y = -50; y <= 50; y += 2) white += near(frame.at(at + Vec2{x, y}), Rgba{255, 255, 255, 255}, 30) ? 1 : 0;
  }
  EXPECT_GT(white, 300);
  expect_no_placeholder(frame);
}

// The panel's own dark body, away from everything drawn on it.
void expect_panel_body(const Frame& frame, Vec2 at) {
  const Rgba body = frame.at(at);
  EXPECT_GT(body.b, body.r + 20) << at.x << "," << at.y;
  EXPECT_LT(body.g, 110) << at.x << "," << at.y;
}

TEST_F(ScreenTest, GameSettingsShowTheSeatsInTheirColoursOverThePanel) {
  open_home();
  engine::Node* vs_computer = device->find_anywhere("VsComputerMode");
  ASSERT_NE(vs_computer, nullptr);
  {
    engine::App::Scope scope(*device);
    vs_computer->get_component<ui::Button>()->click();
  }
  testing_support::tick_frames(*device, 30, 1.0 / 30);
  const engine::Node* panel = shown("MultiplayerModePanel");
  ASSERT_NE(panel, nullptr);
  const Frame frame = draw("game_settings");
  expect_panel_body(frame, panel->world_position() + Vec2{-300, -100});
  // Every seat swatch shown is a pawn in the colour its picture names.
  int swatches = 0;
  for_each_shown([&](const engine::Node& node) {
    const auto* sprite = node.get_component<ui::Sprite>();
    if (sprite == nullptr || node.name() != "Swatch") return;
    const int colour = colour_of(sprite->picture, "pawn_");
    ASSERT_NE(colour, 0) << sprite->picture;
    ++swatches;
    EXPECT_PRED3(near, frame.at(node.world_position()), sdl::seat_color_rgba(colour).lighter(0.15f), 25) << sprite->picture;
  });
  EXPECT_GE(swatches, 2);
  expect_no_placeholder(frame);
}

// Each menu screen, opened over the home screen: every picture and button on it lies on the
// screen and within the screen's own backdrop, and none is a stand-in.
TEST_F(ScreenTest, MenuScreensKeepTheirControlsOnTheirPanels) {
  open_home();
  for (const char* name : {"MultiplayerModePanel", "PlayWithFriendsPanel", "JoinRoomPanel", "JoinRoomLobbyPanel",
                           "ContestPanel", "SpinPanel", "ReferralCodePanel", "StorePanel", "SettingPanel",
                           "LanguagePanel", "MYProfilePanel", "FriendListPanel", "GameRulesPanel"}) {
    SCOPED_TRACE(name);
    engine::Node* panel = device->find_anywhere(name);
    ASSERT_NE(panel, nullptr);
    {
      engine::App::Scope scope(*device);
      panel->set_active(true);
    }
    testing_support::tick_frames(*device, 30, 1.0 / 30);
    expect_on_its_panel(*panel);
    const Frame frame = draw(std::string("panel_") + name);
    expect_no_placeholder(frame);
    engine::App::Scope scope(*device);
    panel->set_active(false);
  }
}

TEST_F(ScreenTest, SearchScreenShowsTheSlotsReelFacesAndTheVersusBadge) {
  open_home();
  engine::Node* search = device->find_anywhere("SearchPanel");
  ASSERT_NE(search, nullptr);
  {
    engine::App::Scope scope(*device);
    search->set_active(true);
  }
  testing_support::tick_frames(*device, 30, 1.0 / 30);
  const Frame frame = draw("search");
  const engine::Node* versus = search->find("VS");
  ASSERT_NE(versus, nullptr);
  ASSERT_TRUE(versus->active_in_hierarchy());
  // The badge's red disc beside its letters.
  const Rgba badge = frame.at(versus->world_position() + Vec2{-45, -20});
  EXPECT_GT(badge.r, 150);
  EXPECT_LT(badge.g, 80);
  const engine::Node* own = search->find("Slot0");
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(own->active_in_hierarchy());
  // The slot's light edge, and the whole slot on the screen.
  const Vec2 half = own->get_component<ui::Sprite>()->size * own->world_scale() * 0.5f;
  bool edge = false;
  for (float in = 0; in <= 4; in += 0.5f) {
    edge = edge || near(frame.at(own->world_position() + Vec2{half.x - in, 0}), Rgba{150, 160, 184, 255}, 20);
  }
  EXPECT_TRUE(edge);
  for (const char* name : {"Slot0", "Slot1"}) {
    const engine::Node* slot = search->find(name);
    ASSERT_NE(slot, nullptr);
    EXPECT_LE(std::abs(slot->world_position().x) + half.x, 360) << name;
  }
  // The reels' faces: each one inside its slot's window is a face on its backdrop, and nothing of
  // a reel shows outside the window, where the panel's own body is.
  int faces = 0;
  for_each_shown([&](const engine::Node& node) {
    const auto* window = node.get_component<ui::ScrollView>();
    if (window == nullptr) return;
    const Vec2 centre = node.world_position();
    const Vec2 reach = window->viewport_size() * node.world_scale() * 0.5f;
    const engine::Node* reel = window->content();
    ASSERT_NE(reel, nullptr);
    for (const auto& face : reel->children()) {
      const Vec2 at = face->world_position();
      if (std::abs(at.x - centre.x) > reach.x - 55 || std::abs(at.y - centre.y) > reach.y - 55) continue;
      ++faces;
      const Rgba backdrop = frame.at(at + Vec2{-40, 40});
      EXPECT_GT(std::max({backdrop.r, backdrop.g, backdrop.b}), 140) << face->name();
    }
    for (const float side : {1.0f, -1.0f}) expect_panel_body(frame, centre + Vec2{0, side * (reach.y + 30)});
  });
  EXPECT_GE(faces, 1);
  expect_no_placeholder(frame);
}

TEST_F(ScreenTest, FourSeatTableShowsItsYardsHomeStretchAndPawnsInTheSeatsColours) {
  open_table(offlineplay::GamePlayType::four, {3, 4, 1, 2, 5, 6});
  const Frame frame = draw("table4");
  const engine::Node* board = shown("Board4p");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->get_component<ui::Sprite>()->picture, "board4p_green");
  // The bottom seat's home stretch, at the squares the rules walk, in the player's colour.
  const BoardLayout& layout = BoardLayout::fourSeat();
  const auto& route = layout.positions[0].route;
  for (auto it = route.end() - BoardLayout::kHomeSquares; it != route.end() - 1; ++it) {
    const auto p = layout.squares[*it].position;
    const Vec2 square{p.x - BoardLayout::kCanvasWidth / 2, BoardLayout::kCanvasHeight / 2 - p.y};
    EXPECT_PRED3(near, frame.at(board->world_position() + square), sdl::seat_color_rgba(3), 16) << int{*it};
  }
  const auto seen = expect_yards_in_their_pawns_colours(frame, layout, "Pawns4p");
  EXPECT_EQ(seen.yards, 4);
  EXPECT_EQ(seen.pawns, 16);
  expect_no_placeholder(frame);
}

TEST_F(ScreenTest, SixSeatTableShowsSixYardsAndPawnsInTheSeatsColours) {
  open_table(offlineplay::GamePlayType::six, {5, 6, 1, 2, 3, 4});
  const Frame frame = draw("table6");
  ASSERT_NE(shown("Board6p"), nullptr);
  EXPECT_EQ(shown("Board4p"), nullptr);
  const auto seen = expect_yards_in_their_pawns_colours(frame, BoardLayout::sixSeat(), "Pawns6p");
  EXPECT_EQ(seen.yards, 6);
  EXPECT_EQ(seen.pawns, 24);
  // The turn dial of the seat to play runs down in its seat's colour: its ring shows from the
  // top clockwise. Looked at where no pawn or other seat's panel lies over it.
  int dials = 0;
  for_each_shown([&](const engine::Node& node) {
    const auto* sprite = node.get_component<ui::Sprite>();
    if (sprite == nullptr || node.name() != "Dial" || sprite->fill_amount() < 0.1f) return;
    const int colour = colour_of(sprite->picture, "timer_circle_");
    ASSERT_NE(colour, 0) << sprite->picture;
    const engine::Node* seat = node.parent()->parent();
    const float ring = sprite->size.x * 0.5f * (63.0f / 70.0f);
    int looked = 0;
    for (float turn = 0.02f; turn < sprite->fill_amount() - 0.02f; turn += 0.05f) {
      const float angle = turn * 2 * std::numbers::pi_v<float>;
      const Vec2 point = node.world_position() + Vec2{ring * std::sin(angle), ring * std::cos(angle)};
      if (covered(point, seat)) continue;
      ++looked;
      EXPECT_PRED3(near, frame.at(point), sdl::seat_color_rgba(colour), 30) << seat->name() << " at " << turn;
    }
    dials += looked > 0 ? 1 : 0;
  });
  EXPECT_GE(dials, 1);
  expect_no_placeholder(frame);
}

// For every seat count, each shown seat panel's pictures lie beside the board, never on it,
// on the screen and clear of every other seat's panel.
TEST_F(ScreenTest, SeatPanelsStayOffTheBoardAndOffEachOther) {
  using offlineplay::GamePlayType;
  for (const GamePlayType seats :
       {GamePlayType::two, GamePlayType::three, GamePlayType::four, GamePlayType::five, GamePlayType::six}) {
    const bool big = static_cast<int>(seats) > 4;
    SCOPED_TRACE(static_cast<int>(seats));
    open_table(seats);
    const engine::Node* board = shown(big ? "Board6p" : "Board4p");
    ASSERT_NE(board, nullptr);
    const Vec2 extent = sdl::plan_of(big ? BoardLayout::sixSeat() : BoardLayout::fourSeat()).extent;
    const sdl::CanvasRect on_board{board->world_position().x - extent.x / 2, board->world_position().y - extent.y / 2,
                                   board->world_position().x + extent.x / 2, board->world_position().y + extent.y / 2};
    struct Placed {
      const engine::Node* seat;
      sdl::CanvasRect area;
    };
    std::vector<Placed> pictures;
    const engine::Node* players = shown(big ? "players6p" : "players4p");
    ASSERT_NE(players, nullptr);
    for (const auto& seat : players->children()) {
      ::for_each_shown(*seat, [&](const engine::Node& node) {
        const auto* sprite = node.get_component<ui::Sprite>();
        if (sprite == nullptr || node.world_opacity() <= 0.1f) return;
        const Vec2 half = sprite->size * node.world_scale() * 0.5f;
        const Vec2 at = node.world_position();
        pictures.push_back({seat.get(), {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y}});
      });
    }
    EXPECT_GE(pictures.size(), static_cast<std::size_t>(seats));
    expect_no_placeholder(draw("seats" + std::to_string(static_cast<int>(seats))));
    auto overlap = [](const sdl::CanvasRect& a, const sdl::CanvasRect& b) {
      return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    for (const Placed& picture : pictures) {
      EXPECT_FALSE(overlap(picture.area, on_board)) << picture.seat->name() << " " << picture.area.bottom;
      EXPECT_GE(picture.area.left, -360) << picture.seat->name();
      EXPECT_LE(picture.area.right, 360) << picture.seat->name();
      for (const Placed& other : pictures) {
        if (other.seat == picture.seat) continue;
        EXPECT_FALSE(overlap(picture.area, other.area)) << picture.seat->name() << " " << other.seat->name();
      }
    }
  }
}

// The table's slide-in panels, slid in: their controls lie on them.
TEST_F(ScreenTest, TablePanelsKeepTheirControlsOnThem) {
  open_table(offlineplay::GamePlayType::four);
  for (const char* name : {"ChatPanel", "SettingsPanel", "GameRulePanel"}) {
    SCOPED_TRACE(name);
    engine::Node* panel = device->find_anywhere(name);
    ASSERT_NE(panel, nullptr);
    {
      engine::App::Scope scope(*device);
      panel->set_active(true);
      panel->set_position({0, 0});
    }
    testing_support::tick_frames(*device, 5, 1.0 / 30);
    expect_on_its_panel(*panel);
    expect_no_placeholder(draw(std::string("table_") + name));
    engine::App::Scope scope(*device);
    panel->set_active(false);
  }
}

TEST_F(ScreenTest, SeatSwitchShowsWhetherAutomaticPlayIsOn) {
  open_table(offlineplay::GamePlayType::two);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  ASSERT_NE(table, nullptr);
  ui::Toggle* toggle = table->PlayerControllers.front()->AutoModeToggle;
  ASSERT_NE(toggle, nullptr);
  const Vec2 at = toggle->node().world_position();
  const Vec2 half = toggle->node().get_component<ui::Sprite>()->size * 0.5f;
  // The white knob sits at the left end while off and at the right end while on; looked at
  // above the switch's middle, clear of its "AUTO".
  const Vec2 left = at + Vec2{-half.x * 0.46f, half.y * 0.5f};
  const Vec2 right = at + Vec2{half.x * 0.46f, half.y * 0.5f};
  toggle->set_is_on(false);
  const Frame off = draw("auto_off");
  toggle->set_is_on(true);
  const Frame on = draw("auto_on");
  EXPECT_PRED3(near, off.at(left), (Rgba{255, 255, 255, 255}), 20);
  EXPECT_PRED3(near, on.at(right), (Rgba{255, 255, 255, 255}), 20);
  EXPECT_FALSE(near(off.at(right), Rgba{255, 255, 255, 255}, 20));
  EXPECT_GT(on.at(left).g, on.at(left).r + 60);  // the green track under where the knob was
}

TEST_F(ScreenTest, RankingPopupListsTheSeatsWithTheCrownOnTheWinner) {
  open_table(offlineplay::GamePlayType::two);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  ASSERT_NE(table, nullptr);
  {
    engine::App::Scope scope(*device);
    for (auto* seat : table->PlayerControllers) seat->AutoModeToggle->set_is_on(true);
  }
  for (int i = 0; i < 20000 && !table->GameEndPopup->active_self(); ++i) device->tick(0.1);
  ASSERT_TRUE(table->GameEndPopup->active_self());
  testing_support::tick_frames(*device, 20, 0.1);  // the popup's opening
  const Frame frame = draw("ranking");
  const engine::Node* popup = device->find_anywhere("PopupAnimation");
  ASSERT_NE(popup, nullptr);
  // The popup's dark body between its title band and its rows.
  const Vec2 middle = popup->world_position();
  const Rgba body = frame.at(middle + Vec2{-250, 80});
  EXPECT_GT(body.b, body.g + 30);
  EXPECT_LT(body.r, 90);
  const engine::Node& grid = table->RankGrid->node();
  ASSERT_EQ(grid.child_count(), table->Ranking.size());
  int photos = 0;
  for (std::size_t r = 0; r < grid.child_count(); ++r) {
    SCOPED_TRACE("rank " + std::to_string(r + 1));
    const engine::Node& row = grid.child(r);
    const engine::Node* crown = row.find("crawn");
    ASSERT_NE(crown, nullptr);
    ASSERT_EQ(crown->active_in_hierarchy(), r == 0);
    if (r == 0) {
      // The crown's gold, under its top point.
      const Rgba gold = frame.at(crown->world_position() + Vec2{0, 2});
      EXPECT_GT(gold.r, 200);
      EXPECT_GT(gold.g, 150);
      EXPECT_LT(gold.b, 90);
    }
    const engine::Node* avatar = row.find("Avatar");
    ASSERT_NE(avatar, nullptr);
    // A seat with no picture at all shows none.
    if (avatar->get_component<ui::Sprite>()->picture.empty()) continue;
    ++photos;
    const Rgba face = frame.at(avatar->world_position() + Vec2{0, 20});
    EXPECT_FALSE(near(face, body, 20)) << "no photo drawn";
  }
  EXPECT_GE(photos, 1);
  expect_no_placeholder(frame);
}

}  // namespace

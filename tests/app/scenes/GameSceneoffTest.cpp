/*
 * Loads the table scene on a headless app and checks what it shows and does: board and seats,
 * sliding panels, the back key, rules, settings and keeping the screen on. Tests go through
 * Open(), which loads the scene, writes the seat count, variant and mode into the session and then
 * runs the first tick. After that they read the node tree by path, or the controllers found in the
 * app. Tests that need several tables in one body drop the scope and make a new app for each.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/platform/engine/Tweens.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"
#include "tests/support/TestApp.h"

namespace {

using offlineplay::GameMode;
using offlineplay::WIFI;
namespace names = offlineplay::names;

// `scope` is declared after `app`, so it is destroyed first and never outlives the app it was made
// for.
struct TableScene : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("table-scene"));
  std::unique_ptr<engine::App::Scope> scope;

  // Returns a controller that belongs to `app`: the reference dies when `app` is replaced. The
  // session values are written after loading but before the first tick, so that tick already sees
  // the chosen table.
  offlineplay::LudoRoundController& Open(int seats, GameMode variant, WIFI mode = WIFI::offline) {
    scenes::register_scenes(*app);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
    // return a reference.
    EXPECT_TRUE(app->scenes().load_now(scenes::kGameSceneoff));
    scope = std::make_unique<engine::App::Scope>(*app);
    auto& session = *offlineplay::GameManager::Instance();
    // The seat count is cast straight to the enum, so its values have to equal the numbers of
    // seats.
    session._GamePlayType = static_cast<offlineplay::GamePlayType>(seats);
    session._GameMode = variant;
    session._Wifi = mode;
    session._PlayerType = offlineplay::PlayerType::green;
    app->tick(0.05);
    return *offlineplay::LudoRoundController::Find(*app);
  }
  // The path has to lead to an existing node that carries a Sprite.
  std::string picture(const char* path) { return app->find(path)->get_component<ui::Sprite>()->picture; }
};

// `panelsShown` holds the indices of the active player panels, while `registered` is the size of
// PlayerControllers. The two can differ: 3 seats show three panels but register 4 controllers, and
// 5 seats register 6.
struct LayoutCase {
  int seats;
  GameMode variant;
  bool big;
  std::vector<int> panelsShown;
  std::size_t registered;
};

class TableLayoutTest : public TableScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TableLayoutTest, TheBoardAndPanelsFollowTheSeatCountAndVariant) {
  const auto& c = GetParam();
  auto& table = Open(c.seats, c.variant);
  const std::string set = c.big ? names::kBoardSet6 : names::kBoardSet4;
  const std::string suffix = c.big ? "6p" : "4p";
  EXPECT_TRUE(app->find_anywhere(set)->active_in_hierarchy());
  // The unused board set stays in the tree and is only switched off, so it can still be found.
  EXPECT_FALSE(app->find_anywhere(c.big ? names::kBoardSet4 : names::kBoardSet6)->active_self());
  EXPECT_EQ(table.DiceController->active_in_hierarchy(), c.big);
  const std::string root = std::string(names::kTable) + "/" + set + "/";
  EXPECT_EQ(picture((root + "Board" + suffix).c_str()), "board" + suffix + "_green");
  EXPECT_EQ(picture((root + "Pawns" + suffix + "/Pawns1/Pawn3").c_str()), "pawn_red");
  EXPECT_EQ(picture((root + (c.big ? "Yards6P" : "Yards4P") + "/Yard0/Spot0").c_str()), "pawnBg_blue");
  EXPECT_EQ(app->find((root + "Board" + suffix + "/Arrows").c_str())->active_self(), c.variant == GameMode::arrow);
  ASSERT_EQ(table.PlayerControllers.size(), c.registered);
  const auto& panels = c.big ? table.set6p.players : table.set4p.players;
  std::vector<int> shown;
  for (std::size_t p = 0; p < panels.size(); ++p)
    if (panels[p]->node().active_self()) shown.push_back(static_cast<int>(p));
  EXPECT_EQ(shown, c.panelsShown);
  // A colour nobody plays shows an empty, faded yard.
  const auto& board = c.big ? table.set6p : table.set4p;
  // One index picks the panel, the pawns and the yard of a colour, so the three have to be kept in
  // the same order.
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const bool played = panels[p]->node().active_self();
    EXPECT_EQ(board.Pawns->child(p).active_self(), played) << p;
    // Comparing two booleans checks both directions: a played yard is fully opaque and an unplayed
    // one is not.
    EXPECT_EQ(board.Yards->child(p).opacity() == 1.0f, played) << p;
  }
  // Hidden seats are checked too, as the loop runs over the registered controllers. Turn ids
  // follow the place in this list and not the panel index: with 2 seats the ids are 0 and 1,
  // though panels 0 and 2 are shown.
  for (std::size_t i = 0; i < table.PlayerControllers.size(); ++i) {
    auto* seat = table.PlayerControllers[i];
    EXPECT_EQ(seat->NickNameLabel->text, "Player" + std::to_string(i + 1));
    EXPECT_EQ(seat->node().find(names::kQuickMode)->active_self(), c.variant == GameMode::quick);
    for (const auto& pawn : seat->Pawns->children())
      EXPECT_EQ(pawn->get_component<offlineplay::LudoPawnController>()->turnId, static_cast<int>(i));
  }
  // The test fixes no starting seat, only its range. The limit is the seat count and not the
  // registered count, so with 3 seats the fourth controller must not get the turn.
  EXPECT_GE(table.TurnId(), 0);
  EXPECT_LT(table.TurnId(), c.seats);
}

// Each seat count from 2 to 6 appears once: up to 4 seats use the small board set, 5 and 6 the big
// one. The variants are spread over the rows, so the arrows and the quick mark are checked both on
// and off.
INSTANTIATE_TEST_SUITE_P(
    Boards, TableLayoutTest,
    ::testing::Values(LayoutCase{2, GameMode::classic, false, {0, 2}, 2}, LayoutCase{3, GameMode::quick, false, {0, 1, 2}, 4},
                      LayoutCase{4, GameMode::arrow, false, {0, 1, 2, 3}, 4},
                      LayoutCase{5, GameMode::classic, true, {0, 1, 2, 3, 4}, 6},
                      LayoutCase{6, GameMode::arrow, true, {0, 1, 2, 3, 4, 5}, 6}));

using Toggle = void (offlineplay::GameUIController::*)();
// Toggle here is a pointer to a GameUIController method and has nothing to do with ui::Toggle.
// Holding the opening and closing methods as data lets one test body serve all panels.
struct PanelCase {
  const char* panel;
  Toggle open;
  Toggle close;
};

class SlidePanelTest : public TableScene, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SlidePanelTest, APanelSlidesInAndOutAndMarksThatOneIsOpen) {
  Open(2, GameMode::classic);
  auto& panels = *offlineplay::GameUIController::Find(*app);
  engine::Node& panel = *app->find(std::string("UI Root/Camera/") + GetParam().panel);
  // Read before opening, so the closed position comes from the scene itself and is not repeated
  // here as a number.
  const engine::Vec2 away = panel.position();
  (panels.*GetParam().open)();
  // The flag and the active state change at once, while the position is only checked after four
  // frames of sliding.
  EXPECT_TRUE(panels.isOpenAnyPanel);
  EXPECT_TRUE(panel.active_self());
  testing_support::tick_frames(*app, 4);
  EXPECT_EQ(panel.position(), (engine::Vec2{0, 0}));
  (panels.*GetParam().close)();
  EXPECT_FALSE(panels.isOpenAnyPanel);
  testing_support::tick_frames(*app, 4);
  EXPECT_EQ(panel.position(), away);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, SlidePanelTest,
    ::testing::Values(PanelCase{names::kChatPanel, &offlineplay::GameUIController::OpenChat, &offlineplay::GameUIController::CloseChat},
                      PanelCase{names::kSettingsPanel, &offlineplay::GameUIController::OpenSettings,
                                &offlineplay::GameUIController::CloseSettings},
                      PanelCase{names::kGameRulePanel, &offlineplay::GameUIController::OpenGameRule,
                                &offlineplay::GameUIController::CloseGameRule}));

// The back key at the table: each step is a tap on a camera button ("Close" taps the open slide
// panel's own close button) or "<" for the back key; after the steps the screen shows what is named.
struct TableBackCase {
  std::vector<const char*> steps;
  const char* shown;  // the panel left open ("" for none), slid in or active
  bool exit_panel;
};

TEST_F(TableScene, TheBackKeyClosesWhatIsOpenBeforeItAsksToLeave) {
  // In the longest row the first "<" closes the rules, the second the settings beneath them, and
  // the third finds nothing open and brings up the exit dialog.
  const std::vector<TableBackCase> cases = {
      {{"<"}, "", true},
      {{"<", "<"}, "", false},  // back on the exit dialog keeps playing
      {{"SettingsButton", "<"}, "", false},
      {{"RulesButton", "<"}, "", false},
      {{"ExitButton", "<"}, "", false},  // the leave question, cancelled
      {{"SettingsButton", "RulesButton", "<"}, names::kSettingsPanel, false},
      {{"SettingsButton", "RulesButton", "<", "<", "<"}, "", true},
      {{"SettingsButton", "Close", "<"}, "", true},  // closed by its own button, it left the stack
      {{"ExitButton", "<", "<"}, "", true},
  };
  const std::vector<std::string> panels = {names::kSettingsPanel, names::kGameRulePanel, names::kChatPanel,
                                           names::kLeavePanel};
  for (const auto& c : cases) {
    std::string trace;
    for (const char* step : c.steps) trace += std::string(step) + " ";
    SCOPED_TRACE(trace);
    // The scope goes before the app it refers to. Replacing `app` destroys the whole old tree, so
    // nodes are looked up again in every round.
    scope.reset();
    app = testing_support::make_app(testing_support::fresh_folder("table-scene"));
    Open(4, GameMode::classic, WIFI::vsComputer);
    engine::Node& camera = *app->find("UI Root/Camera");
    // Being active is not enough for a sliding panel; it counts as open when it also rests at the
    // origin.
    const auto slid_in = [&](const std::string& name) {
      const engine::Node& panel = *camera.find(name);
      return panel.active_in_hierarchy() && panel.position() == engine::Vec2{0, 0};
    };
    // The copy into a std::string makes the comparisons below compare text; on const char* they
    // would compare addresses.
    for (const std::string step : c.steps) {
      if (step == "<") {
        app->input().press(engine::Key::Escape);
      } else if (step == "Close") {
        for (const auto& name : panels) {
          if (!slid_in(name)) continue;
          ASSERT_TRUE(camera.find(name)->find("Close")->get_component<ui::Button>()->click());
        }
      } else {
        ASSERT_TRUE(camera.find(step)->get_component<ui::Button>()->click());
      }
      testing_support::tick_frames(*app, 8);  // its slide, either way
    }
    for (const auto& name : panels) {
      // The leave panel is judged by being active alone, whatever its position.
      const bool open = name == names::kLeavePanel ? camera.find(name)->active_in_hierarchy() : slid_in(name);
      EXPECT_EQ(open, name == c.shown) << name;
    }
    EXPECT_EQ(camera.find("ExitPanel")->active_self(), c.exit_panel);
  }
}

// The rules panel tells the rules of the variant being played, each its own.
TEST_F(TableScene, TheRulesPanelTellsTheRulesOfTheVariantInPlay) {
  // Equal texts would collapse into one entry, so a size of 3 at the end proves that all three
  // differ.
  std::set<std::string> texts;
  for (const auto& [variant, title] : {std::pair{GameMode::classic, "Classic rules"}, std::pair{GameMode::quick, "Quick rules"},
                                       std::pair{GameMode::arrow, "Arrow rules"}}) {
    scope.reset();
    app = testing_support::make_app(testing_support::fresh_folder("table-scene"));
    Open(2, variant);
    const engine::Node& panel = *app->find(std::string("UI Root/Camera/") + names::kGameRulePanel);
    EXPECT_EQ(panel.find(names::kRulesTitle)->get_component<ui::Label>()->text, title);
    const std::string text = panel.find(names::kRulesText)->get_component<ui::Label>()->text;
    EXPECT_NE(text.find("star squares are safe"), std::string::npos) << title;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 3u);
}

// The settings panel's switches show the device settings; a switch flipped at the table is taken
// into them and into the settings file.
TEST_F(TableScene, TheSettingsPanelSwitchesTheDeviceSettings) {
  Open(2, GameMode::classic);
  auto& session = *offlineplay::GameManager::Instance();
  const engine::Node& panel = *app->find(std::string("UI Root/Camera/") + names::kSettingsPanel);
  const auto knob = [&](const char* row) { return panel.find(row)->find("Switch")->get_component<ui::Toggle>(); };
  EXPECT_EQ(knob("Sound")->is_on(), session.settingData.sound);
  EXPECT_EQ(knob("Music")->is_on(), session.settingData.music);
  EXPECT_EQ(knob("Vibration")->is_on(), session.settingData.vibration);
  const bool vibration = session.settingData.vibration;
  ASSERT_TRUE(knob("Vibration")->click());
  EXPECT_EQ(session.settingData.vibration, !vibration);
  offlineplay::DeviceSettings stored;
  // Preset to the old value, so the check below passes only if Read() brings the flipped one from
  // the file.
  stored.switches.vibration = vibration;
  offlineplay::SettingsStore(*app).Read(stored);
  EXPECT_EQ(stored.switches.vibration, !vibration);
  ASSERT_TRUE(knob("Sound")->click());
  EXPECT_EQ(session.settingData.sound, knob("Sound")->is_on());
}

TEST_F(TableScene, TheScreenStaysOnWhileTheTableShows) {
  Open(2, GameMode::classic);
  EXPECT_TRUE(headless::device(*app).screen_kept_on);
  // Open() has registered the scenes, so the menu can be loaded by name; leaving the table has to
  // release the screen again.
  ASSERT_TRUE(app->scenes().load_now(scenes::kMenuScene));
  app->tick(0.05);
  EXPECT_FALSE(headless::device(*app).screen_kept_on);
}

TEST_F(TableScene, LocalTablesShowNoChatButtonNoFairPlayNoticeAndTheAutomaticSwitch) {
  auto& table = Open(4, GameMode::classic, WIFI::vsComputer);
  EXPECT_FALSE(app->find("UI Root/Camera/ChatIcon1")->active_self());
  EXPECT_FALSE(app->find(std::string("UI Root/Camera/") + names::kWarning)->active_self());
  EXPECT_FALSE(app->find(std::string("UI Root/Camera/") + names::kPractice)->active_self());
  EXPECT_FALSE(table.PlayerControllers[0]->isAUTO);
  // Seat 0 is the player's own and starts under manual control; the other three play
  // automatically.
  for (int s = 1; s < 4; ++s) EXPECT_TRUE(table.PlayerControllers[static_cast<std::size_t>(s)]->isAUTO);
  EXPECT_TRUE(table.PlayerControllers[0]->AutoModeToggle->node().active_self());
}

}  // namespace

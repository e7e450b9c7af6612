// Every panel the menu and the table open, opened with the mouse in a real window and closed
// with the device's back key: after each the screen must be whole again (the menu's home panel
// with all its buttons and the header; the table with its board and buttons), with nothing else
// left open.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/engine/Node.h"
#include "app/platform/sdl/CanvasTransform.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/GameManager.h"
#include "tests/app/platform/sdl/WindowDriver.h"

namespace {

// A button to click: the shown node `parent`, then its child at `path`. No parent: the back key.
struct Tap {
  const char* parent;
  const char* path;
};
constexpr Tap kBack{nullptr, nullptr};

struct PanelCase {
  const char* what;
  std::vector<Tap> taps;  // in order, from the home panel or the table
  const char* panel;      // what they open
  int backs;              // back presses that close what was opened
  // What a server would answer the last tap with, handed to the screens (no server runs here).
  std::function<void(engine::App&)> answer = {};
};

struct Screen {
  const char* camera;                 // the root of its panels
  std::vector<const char*> whole;     // panels that show when nothing is open
  const char* buttons_parent;         // the panel holding the buttons that must show
  std::vector<const char*> buttons;
};

const Screen kMenu{"Menu/Camera/", {"HomePanel", "ProfilePanel"}, "HomePanel",
                   {"OnlineMode", "PrivateRoomMode", "VsComputerMode", "OfflineMode", "Spin", "Contest", "Store",
                    "Friends", "Profile", "Settings", "QuickSettings"}};
const Screen kTable{"UI Root/Camera/", {"Board4p"}, "Camera", {"SettingsButton", "RulesButton", "ExitButton"}};

std::string join(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& name : names) all += (all.empty() ? "" : ", ") + name;
  return all;
}

struct BackKeyTest : sdl_test::WindowDriver {
  const Screen* screen = &kMenu;

  // A panel of the screen by name: one under its camera first (a button may share a panel's
  // name), else anywhere.
  engine::Node* panel(const char* name) const {
    if (engine::Node* own = device->find(std::string(screen->camera) + name)) return own;
    return device->find_anywhere(name);
  }

  // Shown: active, and not slid off the canvas (some panels hide by sliding away).
  bool is_shown(const char* name) const {
    const engine::Node* node = panel(name);
    if (node == nullptr || !node->active_in_hierarchy()) return false;
    const engine::Vec2 at = node->world_position();
    return std::abs(at.x) < sdl::kCanvasWidth / 2 && std::abs(at.y) < sdl::kCanvasHeight / 2;
  }

  // Clicks through `taps`; false (with the reason recorded) when one is not there to click.
  bool tap_through(const std::vector<Tap>& taps) {
    for (const Tap& tap : taps) {
      frames(20);  // what the last tap opened, opening
      if (tap.parent == nullptr) {
        press_back();
        continue;
      }
      engine::Node* parent = panel(tap.parent);
      engine::Node* button = parent != nullptr ? parent->find(tap.path) : nullptr;
      if (button == nullptr || !button->active_in_hierarchy()) {
        ADD_FAILURE() << "nothing to click at " << tap.parent << "/" << tap.path;
        return false;
      }
      click(*button);
    }
    return true;
  }

  // What is missing from the screen, or open over it; empty when it is whole.
  std::string faults(const std::vector<const char*>& panels) const {
    std::vector<std::string> found;
    for (const char* part : screen->whole) {
      if (!is_shown(part)) found.push_back(std::string(part) + " hidden");
    }
    const engine::Node* holder = panel(screen->buttons_parent);
    for (const char* button : screen->buttons) {
      const engine::Node* node = holder != nullptr ? holder->find(button) : nullptr;
      if (node == nullptr || !node->active_in_hierarchy()) found.push_back(std::string(button) + " button hidden");
    }
    for (const char* name : panels) {
      if (is_shown(name)) found.push_back(std::string(name) + " still open");
    }
    if (is_shown("ExitPanel")) found.push_back("ExitPanel open");
    return join(found);
  }

  // Opens each case's panel on a fresh screen made by `open`, closes it with the back key, and
  // checks the screen is whole again.
  void close_each_with_back(const std::vector<PanelCase>& cases, const std::function<void()>& open) {
    std::vector<const char*> panels;  // each once; the exit dialog is looked for anyway
    for (const PanelCase& c : cases) {
      const std::string_view name = c.panel;
      if (name != "ExitPanel" && std::find(panels.begin(), panels.end(), name) == panels.end()) panels.push_back(c.panel);
    }
    for (const PanelCase& c : cases) {
      SCOPED_TRACE(c.what);
      open();
      ASSERT_EQ(faults(panels), "") << "before opening";
      if (!tap_through(c.taps)) continue;
      if (c.answer) {
        engine::App::Scope scope(*device);
        c.answer(*device);
      }
      frames(20);  // its opening
      if (!is_shown(c.panel)) {
        ADD_FAILURE() << c.panel << " did not open";
        continue;
      }
      for (int i = 0; i < c.backs; ++i) press_back();
      EXPECT_EQ(faults(panels), "") << "after " << c.backs << " back";
    }
  }

  void open_home() {
    screen = &kMenu;
    open_menu("sdl-back-key");
    ASSERT_NE(shown("HomePanel"), nullptr);
  }

  // A four-seat table: against the computer, or an online one (with no server, its seats stay
  // waiting, but its panels are all there).
  void open_table(offlineplay::WIFI mode) {
    open_menu("sdl-back-key-table");
    screen = &kTable;
    session()._Wifi = mode;
    session()._GamePlayType = offlineplay::GamePlayType::four;
    ASSERT_TRUE(device->scenes().load_now("GameSceneoff"));
    ASSERT_NE(shown("Board4p"), nullptr);
    frames(20);
  }
};

offlineplay::RoomManager& lobby(engine::App& app) {
  return *app.find_anywhere("RoomManager")->get_component<offlineplay::RoomManager>();
}

TEST_F(BackKeyTest, EveryMenuPanelClosesWithTheBackKeyBackToTheWholeHomeScreen) {
  const std::vector<PanelCase> cases = {
      {"settings", {{"HomePanel", "Settings"}}, "SettingPanel", 1},
      {"sound", {{"HomePanel", "QuickSettings"}}, "QuickSettings", 1},
      {"profile", {{"HomePanel", "Profile"}}, "MYProfilePanel", 1},
      {"store", {{"HomePanel", "Store"}}, "StorePanel", 1},
      {"spin", {{"HomePanel", "Spin"}}, "SpinPanel", 1,
       [](engine::App& app) { lobby(app).screens.spin(true, 0, 0, 0); }},
      {"friends", {{"HomePanel", "Friends"}}, "FriendListPanel", 1},
      {"rank list", {{"HomePanel", "Contest"}}, "ContestPanel", 1},
      {"tournaments", {{"HomePanel", "Contest"}, {"ContestPanel", "Tournaments"}}, "WinnerListPanel", 2},
      {"rules", {{"HomePanel", "Settings"}, {"SettingPanel", "Rules"}}, "GameRulesPanel", 2},
      {"language", {{"HomePanel", "Settings"}, {"SettingPanel", "Language"}}, "LanguagePanel", 2},
      {"profile from settings", {{"HomePanel", "Settings"}, {"SettingPanel", "Profile"}}, "MYProfilePanel", 2},
      {"play online", {{"HomePanel", "OnlineMode"}}, "MultiplayerModePanel", 1},
      {"play the computer", {{"HomePanel", "VsComputerMode"}}, "MultiplayerModePanel", 1},
      {"pass and play", {{"HomePanel", "OfflineMode"}}, "MultiplayerModePanel", 1},
      {"play with friends", {{"HomePanel", "PrivateRoomMode"}}, "PlayWithFriendsPanel", 1},
      // No button of its own: the menu shows it once a new account has signed up.
      {"referral", {}, "ReferralCodePanel", 1,
       [](engine::App& app) { app.find_anywhere("Menu")->get_component<offlineplay::MenuManager>()->On_ReferralCode(); }},
      {"exit dialog", {kBack}, "ExitPanel", 1},
  };
  close_each_with_back(cases, [this] { open_home(); });
}

TEST_F(BackKeyTest, EveryTablePanelClosesWithTheBackKeyBackToTheWholeTable) {
  const std::vector<PanelCase> cases = {
      {"rules", {{"Camera", "RulesButton"}}, "GameRulePanel", 1},
      {"settings", {{"Camera", "SettingsButton"}}, "SettingsPanel", 1},
      {"exit dialog", {kBack}, "ExitPanel", 1},
  };
  close_each_with_back(cases, [this] { open_table(offlineplay::WIFI::vsComputer); });
  const std::vector<PanelCase> online = {{"chat", {{"Camera", "ChatIcon1"}}, "ChatPanel", 1}};
  close_each_with_back(online, [this] { open_table(offlineplay::WIFI::online); });
}

}  // namespace

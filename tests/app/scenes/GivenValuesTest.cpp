// Screens built with session values handed to them show those values and write into them: the
// scenes here hold no session object at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/shared/Toast.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/ProfilePanels.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/session/DeviceSettings.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/TableChoice.h"
#include "app/ui_support/WindowStack.h"
#include "tests/support/TestApp.h"

namespace {

using offlineplay::GameMode;
using offlineplay::RoomStake;
using offlineplay::WIFI;

// The three value objects are declared before `app`, so they outlive the scenes that read and
// write them.
struct GivenValues : ::testing::Test {
  offlineplay::PlayerAccount account;
  offlineplay::TableChoice table;
  offlineplay::DeviceSettings settings;
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder_for_this_test());
  std::unique_ptr<engine::App::Scope> scope;

  // Some values are set so that a later change is visible: `computer_opponents`, the room and the
  // stake start away from what the screens are expected to reset them to.
  void SetUp() override {
    account.name = "Ada";
    account.id = "u-17";
    account.points = 12345;
    account.level = 7;
    account.referral_count = 3;
    account.statistics = {.online = {9, 4}, .friends = {2, 1}, .tokens_captured = {12, 5}, .won_streaks = {1, 3}};
    table.mode = WIFI::privateRoom;
    table.variant = GameMode::arrow;
    table.seats = offlineplay::GamePlayType::four;
    table.room_id = 42;
    // Step() is dereferenced at once, so 3 has to be a valid step; the search screen shows it as
    // an entry amount of 500.
    table.stake = *RoomStake::Step(3);
    table.computer_opponents = true;
    settings.switches.sound = false;
  }

  // Opens a scene whose only content is what `build` makes under "Menu/Camera".
  template <class Build>
  void open(Build build) {
    // `build` is copied into the scene's builder, so it does not depend on the argument of this
    // call staying alive.
    app->scenes().add("Given", [this, build](engine::App& a) {
      auto& root = a.create_root("Menu");
      auto& camera = root.add_child("Camera");
      build(root, camera);
    });
    ASSERT_TRUE(app->scenes().load_now("Given"));
    scope = std::make_unique<engine::App::Scope>(*app);
    app->tick(0.1);
    // Guards the point of these tests: with a session object present, a screen could take its
    // values from there unnoticed.
    ASSERT_EQ(app->instances().get<offlineplay::GameManager>(), nullptr);
  }
  // A missing path is recorded as a failure and answered with the "Menu" node, so the test goes on
  // to its other checks instead of following a null pointer.
  engine::Node& node(const std::string& path) {
    engine::Node* found = app->find("Menu/Camera/" + path);
    if (found == nullptr) ADD_FAILURE() << "no " << path;
    return found != nullptr ? *found : *app->find("Menu");
  }
  std::string text(const std::string& path) {
    auto* label = node(path).get_component<ui::Label>();
    return label != nullptr ? label->text : "<no label at " + path + ">";
  }
  // The tick gives the components of the freshly shown panel a frame to fill in their texts.
  void show(const std::string& path) {
    node(path).set_active(true);
    app->tick(0.1);
  }

  void TearDown() override { scope.reset(); }
};

TEST_F(GivenValues, TheProfileScreensShowTheAccountTheyAreHanded) {
  open([this](engine::Node&, engine::Node& camera) {
    scenes::build_profile_panels(camera, {account, table, settings});
  });
  show("ProfilePanel");
  EXPECT_EQ(text("ProfilePanel/Header/UserName"), "Ada");
  EXPECT_EQ(text("ProfilePanel/Header/Coins/Value"), "12,345");
  EXPECT_EQ(text("ProfilePanel/Header/Level/Value"), "Level 7");
  EXPECT_FALSE(table.computer_opponents) << "the header starts the lobby without computer opponents";

  show("MYProfilePanel");
  EXPECT_EQ(node("MYProfilePanel/Username").get_component<ui::Input>()->text(), "Ada");
  // "Level" on this panel is the referral count, 3, and not the account's level of 7 that the
  // header shows. In the statistics the first number of a pair is played, own or current, and the
  // second is won, the opponents' or best.
  const std::pair<const char*, const char*> figures[] = {
      {"ID", "ID: u-17"},           {"Points", "12,345"},           {"Level", "3"},           {"Online_played", "9"},
      {"Online_won", "4"},      {"Friend_played", "2"},         {"Friend_won", "1"},      {"Tokenscaptured_mine", "12"},
      {"Tokenscaptured_opponents", "5"}, {"Winstreaks_current", "1"}, {"Winstreaks_best", "3"}};
  for (const auto& [figure, shown] : figures) EXPECT_EQ(text(std::string("MYProfilePanel/") + figure), shown) << figure;
  // Written straight into the account with no call to the panel, so the new text has to come from
  // the panel reading the account again in the next frame.
  account.referral_count = 4;
  app->tick(0.1);
  EXPECT_EQ(text("MYProfilePanel/Level"), "4") << "the referral count is kept fresh while shown";
}

TEST_F(GivenValues, TheSearchScreenShowsTheTableChoiceAndTheAccountItIsHanded) {
  open([this](engine::Node& root, engine::Node& camera) {
    // The managers are made first because MenuParts needs both of them before the search panel can
    // be built.
    auto& menu = root.add_component<offlineplay::MenuManager>(account, settings);
    auto& windows = root.add_component<ui_support::WindowStack>();
    auto& lobby = root.add_child("RoomManager").add_component<offlineplay::RoomManager>(account, table);
    scenes::MenuParts parts{camera, menu, lobby, windows, {account, table, settings}, scenes::add_toast(camera)};
    scenes::build_search_panel(parts);
  });
  // SetUp() left room 42 and stake step 3 here, so the zeros show that starting the lobby resets
  // both.
  EXPECT_EQ(table.room_id, 0) << "the lobby starts in no room";
  EXPECT_EQ(table.stake.step(), 0U);
  // This has to come after the lobby's reset, which would wipe it, and before the panel is shown.
  table.stake = *RoomStake::Step(3);  // chosen on the game settings screen
  show("SearchPanel");
  EXPECT_EQ(text("SearchPanel/GameDetails"), "arrow > Entry Amount : 500");
  EXPECT_EQ(text("SearchPanel/Slots/Slot0/username"), "Ada");
  int seats = 0;
  // All six slots exist in the tree; those beyond the four seats chosen in SetUp() are merely
  // inactive.
  for (int slot = 0; slot < 6; ++slot) seats += node("SearchPanel/Slots/Slot" + std::to_string(slot)).active_self() ? 1 : 0;
  EXPECT_EQ(seats, 4);
  EXPECT_FALSE(table.computer_opponents);
}

}  // namespace

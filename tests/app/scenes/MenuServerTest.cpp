// Devices tap through the menu against the real game server in this process: each chooses an
// online game, the first finds no room and opens one, the second finds it, and both tables open;
// a private room is joined by its code; a lone search turns to the computer. Each game is then
// played out, and the figures shown are the server's. A chosen avatar reaches the other device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/platform/net/SocketIoClient.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "tests/online/LocalGameService.h"
#include "tests/support/TestApp.h"

namespace {

constexpr auto kWait = std::chrono::seconds(10);

struct Device {
  std::unique_ptr<engine::App> app;

  offlineplay::GameManager& session() const { return *app->instances().get<offlineplay::GameManager>(); }
  services::SocketIo& socket() const { return *app->instances().get<offlineplay::SocketManager>()->GetSocketClient(); }
  engine::Node* node(const std::string& path) const { return app->find("Menu/Camera/" + path); }
  bool shown(const std::string& path) const {
    const auto* found = node(path);
    return found != nullptr && found->active_in_hierarchy();
  }
  void tap(const std::string& path) const {
    engine::App::Scope scope(*app);
    auto* button = node(path)->get_component<ui::Button>();
    ASSERT_TRUE(button != nullptr && button->click()) << path;
    app->tick(1.0 / 60);  // a player taps once a screen has been up for a frame
  }
};

class MenuAgainstServer : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto started = server_.start("menu-server");
    ASSERT_TRUE(started) << started.error();
  }
  void TearDown() override {
    devices_.clear();
    server_.stop();
  }

  // A device showing the menu, connected and signed up as a new guest.
  Device& device() {
    auto app = testing_support::make_app(testing_support::fresh_folder("menu-device"), devices_.size() + 7);
    app->services().socket_io = net::SocketIoClient::factory();
    scenes::register_scenes(*app);
    app->scenes().add(scenes::kMenuScene, scenes::menu_scene_builder({.host = "127.0.0.1", .port = server_.port, .join_photo_url = ""}));
    EXPECT_TRUE(app->scenes().load_now(scenes::kMenuScene));
    app->tick(1.0 / 60);  // the menu's first frame starts its components; the connection may be up before it
    devices_.push_back(std::make_unique<Device>(Device{std::move(app)}));
    Device& d = *devices_.back();
    EXPECT_TRUE(pump([&] { return d.socket().is_connected(); }));
    // A new guest: signed up, the referral code skipped, home.
    EXPECT_TRUE(d.shown("LoginPanel"));
    d.tap("LoginPanel/GuestButton");
    EXPECT_TRUE(pump([&] { return d.shown("ReferralCodePanel"); }));
    EXPECT_NE(d.session().UserName.find("Guest"), std::string::npos) << d.session().UserName;
    d.tap("ReferralCodePanel/Skip");
    EXPECT_TRUE(pump([&] { return d.shown("HomePanel"); }));
    return d;
  }

  // Runs every device's frames of `dt` game seconds until `condition` holds; false after `wait`.
  template <class Condition>
  bool pump(Condition&& condition, std::chrono::seconds wait = kWait, double dt = 1.0 / 60) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      for (auto& d : devices_) d->app->tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Whether the device shows what the server holds for its player: balance and counters.
  bool ShowsTheServersFigures(const Device& d) {
    const auto held = server_.service->accounts().find_by_name(d.session().UserName);
    if (!held || !held->has_value()) return false;
    const socket_game::Profile& p = **held;
    const offlineplay::PlayerAccount& a = d.session().account;
    const auto& s = a.statistics;
    return a.points == p.points && s.online.played == p.stats.online_played && s.online.won == p.stats.online_won &&
           s.friends.played == p.stats.friend_played && s.friends.won == p.stats.friend_won &&
           s.tokens_captured.mine == p.stats.captured_mine && s.tokens_captured.opponents == p.stats.captured_opponents &&
           s.won_streaks.current == p.stats.streak_current && s.won_streaks.best == p.stats.streak_best;
  }

  // Each device's own seat plays by itself to the end of the game. The table, then the menu,
  // show the balance and counters the server holds, whatever the device worked out itself.
  void PlayOutAndExpectTheServersFigures(const std::vector<Device*>& which) {
    const auto table = [](const Device& d) { return offlineplay::LudoRoundController::Find(*d.app); };
    const auto all = [&](auto&& holds) { return std::all_of(which.begin(), which.end(), [&](Device* d) { return holds(*d); }); };
    ASSERT_TRUE(pump([&] { return all([&](const Device& d) { return table(d) != nullptr && table(d)->started(); }); }));
    for (Device* d : which) table(*d)->PlayerControllers.front()->isAUTO = true;
    ASSERT_TRUE(pump([&] { return all([&](const Device& d) { return table(d)->GameEndPopup->active_self(); }); },
                     std::chrono::seconds(90), 0.05))
        << "the game did not end";
    ASSERT_TRUE(pump([&] { return all([&](const Device& d) { return ShowsTheServersFigures(d); }); }));
    for (Device* d : which) {
      EXPECT_EQ(table(*d)->MyPoints->text, offlineplay::LudoRoundController::thousands(d->session().Points));
      table(*d)->CloseRankingPanel();
    }
    ASSERT_TRUE(pump([&] {
      return all([](const Device& d) { return d.app->scenes().active() == scenes::kMenuScene && d.shown("HomePanel"); });
    }));
    for (Device* d : which) {
      EXPECT_TRUE(ShowsTheServersFigures(*d)) << d->session().UserName;
      const engine::Node* coins = d->app->find_anywhere("Header")->find("Coins");
      EXPECT_EQ(coins->child(0).get_component<ui::Label>()->text,
                offlineplay::LudoRoundController::thousands(d->session().Points));
    }
  }

  online_test::LocalGameService server_;
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(MenuAgainstServer, TwoPlayersSearchingOnlineMeetInOneRoomPlayAndShowTheServersFigures) {
  Device& alice = device();
  Device& bob = device();
  ASSERT_EQ(alice.session().Points, 1000);
  for (Device* d : {&alice, &bob}) {
    d->tap("HomePanel/OnlineMode");
    d->tap("MultiplayerModePanel/Variants/quick");
    d->tap("MultiplayerModePanel/Stake/Plus");
  }
  alice.tap("MultiplayerModePanel/OnlineStart");
  ASSERT_TRUE(alice.shown("SearchPanel"));
  // Alice finds no room, opens one and sits in it alone.
  ASSERT_TRUE(pump([&] { return alice.session().Users.size() == 1; }));
  const int room = alice.session().RoomID;
  EXPECT_GT(room, 0);
  EXPECT_EQ(alice.app->prefs().get_int("IsBotOn"), 1);
  EXPECT_EQ(alice.session().RoomStakeMoney(), 100);

  bob.tap("MultiplayerModePanel/OnlineStart");
  ASSERT_TRUE(pump([&] { return alice.session().Users.size() == 2 && bob.session().Users.size() == 2; }));
  EXPECT_EQ(bob.session().RoomID, room);
  ASSERT_TRUE(pump([&] { return alice.session().Points == 900 && bob.session().Points == 900; }));
  EXPECT_FALSE(alice.session().Online_Bot_Mode);
  EXPECT_EQ(alice.node("SearchPanel/WaitLabel")->get_component<ui::Label>()->text, "Loading...");
  ASSERT_TRUE(pump([&] {
    return alice.app->scenes().active() == "GameSceneoff" && bob.app->scenes().active() == "GameSceneoff";
  }));
  // Each table turns the member list so that its own player sits first: bob's once it has started.
  const auto sits_first = [](const Device& d) {
    return !d.session().Users.empty() && d.session().Users.front().name == d.session().UserName;
  };
  ASSERT_TRUE(pump([&] { return sits_first(alice) && sits_first(bob); }));
  for (Device* d : {&alice, &bob}) {
    EXPECT_EQ(d->session()._Wifi, offlineplay::WIFI::online);
    EXPECT_EQ(d->session()._GameMode, offlineplay::GameMode::quick);
    EXPECT_EQ(d->session()._GamePlayType, offlineplay::GamePlayType::two);
    ASSERT_EQ(d->session().Users.size(), 2u);
    const Device& other = d == &alice ? bob : alice;
    EXPECT_EQ(d->session().Users.back().name, other.session().UserName);
  }
  PlayOutAndExpectTheServersFigures({&alice, &bob});
}

TEST_F(MenuAgainstServer, APrivateRoomIsJoinedByItsSharedCodePlayedAndShowsTheServersFigures) {
  Device& host = device();
  Device& guest = device();
  host.tap("HomePanel/PrivateRoomMode");
  host.tap("PlayWithFriendsPanel/CreateRoom");
  host.tap("MultiplayerModePanel/Start");
  ASSERT_TRUE(pump([&] { return host.shown("JoinRoomLobbyPanel"); }));
  const std::string code = host.node("JoinRoomLobbyPanel/joinNumber")->get_component<ui::Label>()->text;
  EXPECT_EQ(code, host.session().PrivateRoomId);
  EXPECT_EQ(code.substr(7), std::to_string(host.session().RoomID));
  host.tap("JoinRoomLobbyPanel/Enter");
  ASSERT_TRUE(pump([&] { return host.shown("SearchPanel") && host.session().Users.size() == 1; }));

  guest.tap("HomePanel/PrivateRoomMode");
  guest.tap("PlayWithFriendsPanel/JoinRoom");
  guest.node("JoinRoomPanel/PrivateRoomValue")->get_component<ui::Input>()->set_text(code);
  guest.tap("JoinRoomPanel/Join");
  ASSERT_TRUE(pump([&] { return guest.shown("SearchPanel"); }));
  EXPECT_EQ(guest.session().RoomID, host.session().RoomID);
  EXPECT_EQ(guest.session().RoomStakeMoney(), 50);
  ASSERT_TRUE(pump([&] {
    return host.app->scenes().active() == "GameSceneoff" && guest.app->scenes().active() == "GameSceneoff";
  }));
  EXPECT_EQ(host.session().Points, 950);
  EXPECT_EQ(guest.session().Points, 950);
  EXPECT_EQ(guest.session()._Wifi, offlineplay::WIFI::privateRoom);
  PlayOutAndExpectTheServersFigures({&host, &guest});
}

// Nobody else searches: with the server's bot switch on, the search turns to computer opponents
// before its count-down ends, the room is left and a table against the computer opens.
TEST_F(MenuAgainstServer, ALoneSearchTurnsToAPracticeGameAgainstTheComputerThatMovesNoMoney) {
  Device& alone = device();
  alone.tap("HomePanel/OnlineMode");
  alone.tap("MultiplayerModePanel/OnlineStart");
  ASSERT_TRUE(pump([&] { return alone.session().Users.size() == 1; }));
  EXPECT_EQ(alone.app->prefs().get_int("IsBotOn"), 1);
  ASSERT_TRUE(pump([&] { return alone.app->scenes().active() == "GameSceneoff"; }));
  EXPECT_TRUE(alone.session().Online_Bot_Mode);
  EXPECT_EQ(alone.session()._Wifi, offlineplay::WIFI::vsComputer);
  // The room it had opened is gone from the server.
  EXPECT_TRUE(pump([&] { return server_.service->room_count() == 0; }));
  PlayOutAndExpectTheServersFigures({&alone});
}

}  // namespace

// A built-in avatar chosen on one device is kept by the server and shown on the other players'
// devices: on their search screens and on their tables.
TEST_F(MenuAgainstServer, AChosenAvatarIsKeptByTheServerAndShownOnTheOtherDevice) {
  Device& alice = device();
  Device& bob = device();
  alice.tap("HomePanel/Profile");
  for (int frame = 0; frame < 30; ++frame) alice.app->tick(1.0 / 60);  // the profile slides in
  alice.tap("MYProfilePanel/ChangePhoto");
  for (int frame = 0; frame < 30; ++frame) alice.app->tick(1.0 / 60);
  ASSERT_TRUE(alice.shown("PictureChooser"));
  alice.tap("PictureChooser/Avatar5");
  const auto held_avatar = [&] {
    const auto held = server_.service->accounts().find_by_name(alice.session().UserName);
    return held && held->has_value() ? (*held)->avatar : std::string{};
  };
  ASSERT_TRUE(pump([&] { return held_avatar() == "5"; })) << held_avatar();
  alice.tap("MYProfilePanel/Close");
  for (int frame = 0; frame < 30; ++frame) alice.app->tick(1.0 / 60);

  for (Device* d : {&alice, &bob}) d->tap("HomePanel/OnlineMode");
  alice.tap("MultiplayerModePanel/OnlineStart");
  ASSERT_TRUE(pump([&] { return alice.session().Users.size() == 1; }));
  bob.tap("MultiplayerModePanel/OnlineStart");
  // Bob's search screen shows alice in the first opponent slot with her avatar.
  const auto found_photo = [&] {
    const engine::Node* photo = bob.app->scenes().active() == scenes::kMenuScene ? bob.node("SearchPanel/Slots/Slot1/userphoto") : nullptr;
    return photo != nullptr && photo->active_in_hierarchy() ? photo->get_component<ui::Sprite>()->picture : std::string{};
  };
  ASSERT_TRUE(pump([&] { return found_photo() == "Avatar5"; })) << found_photo();
  const auto seat_photo = [](const Device& d, std::size_t seat) {
    const auto* table = offlineplay::LudoRoundController::Find(*d.app);
    if (table == nullptr || !table->started() || table->PlayerControllers.size() <= seat) return std::string{};
    const ui::Sprite* photo = table->PlayerControllers[seat]->Photo;
    return photo != nullptr ? photo->picture : std::string{};
  };
  ASSERT_TRUE(pump([&] { return seat_photo(bob, 1) == "Avatar5"; })) << seat_photo(bob, 1);
  // Alice's table may open a frame or two after Bob's.
  ASSERT_TRUE(pump([&] { return seat_photo(alice, 0) == "Avatar5"; })) << seat_photo(alice, 0);
  EXPECT_NE(seat_photo(alice, 1), "Avatar5");
}

/*
 * Opens an online table on a headless app whose channel is a scripted socket, and lets tests speak
 * for the server. Open builds the app, the menu's session and then the game scene, and keeps plain
 * pointers to the socket and the table. The other helpers use those, so Open has to run first.
 * Some feed JSON answers to the table's handlers, others move time on in frames, and the rest read
 * the notice or the requests sent.
 */
#include "tests/app/socket/table/online/OnlineTableFixture.h"

#include <boost/json/value.hpp>
#include <fmt/format.h>

#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/table/TableNames.h"
#include "tests/support/TestApp.h"

namespace table_testing {

void OnlineTableTest::Open(const OnlineSetup& setup) {
  app = testing_support::make_app(testing_support::fresh_folder("online-table"));
  app->services().socket_io = [this](services::Deliver) {
    auto scripted = std::make_unique<ScriptedSocket>();
    // The app's side owns the socket; the fixture keeps a plain pointer that is good only while
    // that owner lives.
    socket = scripted.get();
    return scripted;
  };
  scenes::register_scenes(*app);
  // The menu's roots that outlive it: the channel holder and the session.
  app->scenes().add(scenes::kMenuScene, [](engine::App& a) {
    a.create_root("SocketManager").add_component<offlineplay::SocketManager>();
    a.create_root("GameManager").add_component<offlineplay::GameManager>();
  });
  ASSERT_TRUE(app->scenes().load_now(scenes::kMenuScene));
  scope_ = std::make_unique<engine::App::Scope>(*app);
  app->tick(0.05);
  // The session exists once the menu is loaded, and must be filled before the game scene is loaded
  // from it.
  auto& s = session();
  s._Wifi = setup.mode;
  s._GamePlayType = static_cast<offlineplay::GamePlayType>(setup.members.size());
  s._GameMode = setup.variant;
  s.table.stake = offlineplay::RoomStake::Terms(setup.stake, setup.roomWinMoney);
  s.Online_Bot_Mode = setup.botFallback;
  s.playerNames = setup.members;
  s.RoomID = kRoom;
  s.UserName = "me";
  s.Users.clear();
  for (const auto& member : setup.members) s.Users.push_back({member, 0, 0, {}});
  ASSERT_TRUE(app->scenes().load_now(scenes::kGameSceneoff));
  app->tick(0.05);
  table_ = offlineplay::LudoRoundController::Find(*app);
  ASSERT_NE(table_, nullptr);
}

void OnlineTableTest::Tick(double seconds, double dt) {
  // The half rounds to the nearest frame: 0.6 / 0.05 can fall just under 12, and a bare cast would
  // then run 11.
  testing_support::tick_frames(*app, static_cast<int>(seconds / dt + 0.5), dt);
}

void OnlineTableTest::GiveTurn(const std::string& member, int dice) {
  // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
  socket->hear("REQ_TURNUSER_RESULT", R"({"turnuser":")" + member + R"(","dice":)" + std::to_string(dice) + "}");
}

void OnlineTableTest::HearOwnProfile(int points, int onlinePlayed, int bestStreak) {
  socket->hear("GET_USERINFO_RESULT",
               fmt::format(R"({{"result":"success","username":"me","userid":"7","photo":"","points":{},"level":1,)"
                           R"("referral_count":0,"online_multiplayer":{{"played":{},"won":1}},)"
                           R"("friend_multiplayer":{{"played":0,"won":0}},"tokens_captured":{{"mine":1,"opponents":2}},)"
                           R"("won_streaks":{{"current":0,"best":{}}}}})",
                           points, onlinePlayed, bestStreak));
}

void OnlineTableTest::HearRoll(const std::string& member, int dice) {
  socket->hear("REQ_ROLL_DICE_RESULT", R"({"roller":")" + member + R"(","dice":")" + std::to_string(dice) + "\"}");
  // Thirty frames at the default step, so the die has come to rest before a test sends the move.
  Tick(1.5);
}

// Relies on Users having been turned so that the player comes first; a name not listed gives -1,
// which is no seat.
int OnlineTableTest::seat_of(const std::string& member) const {
  const auto& users = session().Users;
  for (std::size_t i = 0; i < users.size(); ++i)
    if (users[i].name == member) return static_cast<int>(i);
  return -1;
}

bool OnlineTableTest::shown(const char* child) const {
  engine::Node* panel = app->find(offlineplay::names::kDisconnectedPanel);
  engine::Node* node = panel == nullptr ? nullptr : panel->find(child);
  return panel->active_self() && node != nullptr && node->active_self();
}

std::string OnlineTableTest::last_text(const std::string& event, const std::string& key) const {
  const auto sent = socket->sent_as(event);
  if (sent.empty() || !sent.back().contains(key) || !sent.back().at(key).is_string()) return "<none>";
  return std::string(sent.back().at(key).as_string());
}

}  // namespace table_testing

// The channel's settings, and a device without a network adapter.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/GameManager.h"
#include "tests/support/TestApp.h"

namespace {

// Each check compares the whole address, so scheme, host, port, path and query are pinned
// together, first for the defaults and then for changed fields.
TEST(ServerSettings, UrlSpeaksEngineIoFourOverWebSocketOnly) {
  EXPECT_EQ(offlineplay::ServerSettings{}.url(), "ws://127.0.0.1:5000/socket.io/?EIO=4&transport=websocket");
  offlineplay::ServerSettings settings;
  settings.host = "game.example";
  settings.port = 8443;
  EXPECT_EQ(settings.url(), "ws://game.example:8443/socket.io/?EIO=4&transport=websocket");
  // An IPv6 literal has colons of its own, so it must stand in brackets, or the port after it
  // could not be told from the address.
  settings.host = "::1";
  EXPECT_EQ(settings.url(), "ws://[::1]:8443/socket.io/?EIO=4&transport=websocket");
}

TEST(SocketManager, WithoutANetworkAdapterTheLobbyStillRuns) {
  auto app = testing_support::make_app(testing_support::fresh_folder("no-net"));
  app->scenes().add("MenuScene", [](engine::App& a) {
    a.create_root("SocketManager").add_component<offlineplay::SocketManager>();
    auto& session = offlineplay::GameManager::AddToScene(a);
    a.create_root("Menu").add_component<offlineplay::RoomManager>(session.account, session.table);
  });
  ASSERT_TRUE(app->scenes().load_now("MenuScene"));
  app->tick(0.1);
  auto* holder = app->instances().get<offlineplay::SocketManager>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetSocketClient(), nullptr);
  auto* lobby = app->find("Menu")->get_component<offlineplay::RoomManager>();
  {
    // The request comes from the test and not from a frame, so a scope makes this app the current
    // one while it runs.
    engine::App::Scope scope(*app);
    lobby->Request_Spin();
  }
  // With no client the request is dropped, and this log line, which names the request, is what
  // shows it.
  const auto& log = app->recent_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "REQ_SPIN not sent: no socket client"), log.end());
}

}  // namespace

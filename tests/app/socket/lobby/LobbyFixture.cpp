/*
 * Runs a real Socket.IO server and a headless app in one process and keeps their two sides in
 * step. push() counts what the server emits, a wrapper around the client's delivery counts what
 * reaches the frame loop, and settle() waits for the counts to match before it runs one frame.
 * sent() covers the other direction by waiting for a marker to come through. SetUp() starts the
 * server first because the app's settings need its port, and TearDown() ends the app while the
 * server still runs.
 */
#include "tests/app/socket/lobby/LobbyFixture.h"

#include <boost/json/serialize.hpp>

#include "app/platform/net/SocketIoClient.h"
#include "common/JsonRules.h"
#include "tests/interop/Eventually.h"
#include "tests/support/TestApp.h"

namespace lobby_test {

namespace {
constexpr char kMarker[] = "TEST_MARKER";
}

void LobbyFixture::SetUp() {
  server_ = std::make_unique<transport::socketio::Server>(transport::socketio::ServerConfig{}, handler_);
  const auto port = server_->start();
  ASSERT_TRUE(port) << port.error();

  app_ = testing_support::make_app(testing_support::fresh_folder("lobby"));
  // Counts what the client hands to the frame loop, so a test knows when an event has arrived.
  app_->services().socket_io = [delivered = delivered_](services::Deliver deliver) {
    return net::SocketIoClient::factory()([delivered, deliver = std::move(deliver)](std::function<void()> job) {
      deliver(std::move(job));
      // Counted after the job is handed over, so a matching count means that the job is already
      // waiting for the next frame.
      ++*delivered;
    });
  };
  const offlineplay::ServerSettings settings{.host = "127.0.0.1", .port = port.value(), .join_photo_url = "http://pics/p.png"};
  app_->scenes().add(kMenuScene, [settings](engine::App& app) {
    app.create_root("SocketManager").add_component<offlineplay::SocketManager>(settings);
    auto& session = offlineplay::GameManager::AddToScene(app);
    app.create_root("Menu").add_component<offlineplay::RoomManager>(session.account, session.table);
  });
  app_->scenes().add(kTableScene, [](engine::App& app) { app.create_root("Table"); });
  load(kMenuScene);

  // The app has to be ticked while it connects, so this pumps frames instead of just waiting.
  ASSERT_TRUE(pump_until([&] { return holder().GetSocketClient()->is_connected(); }));
  conn_ = handler_.wait_connection(0, kWait);
  ASSERT_TRUE(conn_);
}

void LobbyFixture::TearDown() {
  app_.reset();
  if (server_) server_->stop();
}

void LobbyFixture::load(const char* scene) {
  ASSERT_TRUE(app_->scenes().load_now(scene));
  app_->tick(1.0 / 60);
}

void LobbyFixture::push(const std::string& event, boost::json::object data) {
  ASSERT_TRUE(conn_->emit(event, std::move(data))) << event;
  ++pushed_;
}

void LobbyFixture::settle() {
  ASSERT_TRUE(interop::eventually([&] { return *delivered_ == pushed_; }, kWait))
      << *delivered_ << " of " << pushed_ << " pushed events arrived";
  app_->tick(1.0 / 60);
}

void LobbyFixture::hear(const std::string& event, const std::string& json) {
  push(event, ludo::json_rules::parse_object(json).value());
  settle();
}

std::vector<std::string> LobbyFixture::sent() {
  holder().GetSocketClient()->emit(kMarker, {});
  // The handler keeps the markers of earlier calls too, so the third call waits until it sees
  // three.
  const auto markers = static_cast<std::size_t>(++markers_sent_);
  const bool arrived = interop::eventually(
      [&] {
        std::size_t seen = 0;
        for (const auto& event : handler_.events()) seen += event.name == kMarker ? 1 : 0;
        return seen == markers;
      },
      kWait);
  EXPECT_TRUE(arrived) << "the marker never reached the server";
  std::vector<std::string> lines;
  for (const auto& event : handler_.events()) {
    if (event.name == kMarker) continue;
    // An event without arguments is listed with "null" after its name.
    lines.push_back(event.name + " " + boost::json::serialize(event.args.empty() ? boost::json::value() : event.args.front()));
  }
  return lines;
}

bool LobbyFixture::logged(const std::string& line) const {
  for (const auto& entry : app_->recent_log()) {
    if (entry == line) return true;
  }
  return false;
}

}  // namespace lobby_test

#pragma once
// A device whose menu scene holds the channel, the session record and the lobby, connected over
// loopback to a real game-server transport that the test scripts: it records what the device
// sends and pushes what the test wants the device to hear.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/GameManager.h"
#include "server/transport/socketio/Server.h"
#include "tests/interop/RecordingHandler.h"

namespace lobby_test {

constexpr std::chrono::milliseconds kWait{5000};
inline constexpr char kMenuScene[] = "MenuScene";
inline constexpr char kTableScene[] = "GameSceneoff";

class LobbyFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ticks the device's frame loop until `condition` holds; false after the wait.
  template <class Condition>
  bool pump_until(Condition&& condition);

  // Runs `frames` frames of 1/60 s of game time.
  void run_frames(int frames) {
    for (int i = 0; i < frames; ++i) app_->tick(1.0 / 60);
  }
  // Loads a scene now, as the menus would, and runs one frame.
  void load(const char* scene);
  // Sends `data` from the server to the device, which handles it on a later frame.
  void push(const std::string& event, boost::json::object data);
  // Waits until everything pushed has reached the device, then runs exactly one frame.
  void settle();
  // push() of the JSON object `json`, then settle().
  void hear(const std::string& event, const std::string& json);
  // Everything the device has sent so far, as "NAME {json}" in sending order: a marker sent
  // last and waited for on the server shows that nothing sent before it is still on its way.
  std::vector<std::string> sent();
  bool logged(const std::string& line) const;

  offlineplay::GameManager& session() const { return *app_->instances().get<offlineplay::GameManager>(); }
  offlineplay::RoomManager& lobby() const { return *app_->find("Menu")->get_component<offlineplay::RoomManager>(); }
  offlineplay::SocketManager& holder() const { return *app_->instances().get<offlineplay::SocketManager>(); }

  interop::RecordingHandler handler_;
  std::unique_ptr<transport::socketio::Server> server_;
  std::unique_ptr<engine::App> app_;
  transport::socketio::ConnectionPtr conn_;
  int pushed_ = 0;
  std::shared_ptr<std::atomic<int>> delivered_ = std::make_shared<std::atomic<int>>(0);
  int markers_sent_ = 0;
};

template <class Condition>
bool LobbyFixture::pump_until(Condition&& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    app_->tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace lobby_test

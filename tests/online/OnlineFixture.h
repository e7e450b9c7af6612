#pragma once
// Several headless devices in one process, each its own App with its own Socket.IO client,
// against the real game service started in this process on a loopback port. Devices sign in as
// guests (the secret the registration hands out, presented again at every connect), meet in one
// room through the lobby's own requests and open the table when the room is complete.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/engine/App.h"
#include "app/socket_lobby/RoomManager.h"
#include "app/socket_table/GameManager.h"
#include "app/socket_table/LudoPlayerController.h"
#include "app/socket_table/LudoRoundController.h"
#include "app/socket_table/OnlineTableController.h"
#include "server/game/GameService.h"

namespace online_test {

struct Device {
  std::unique_ptr<engine::App> app;
  std::string name;
  std::string secret;
  bool roomComplete = false;

  offlineplay::GameManager& session() const;
  services::SocketIo& client() const;
  offlineplay::RoomManager* lobby() const;
  // The open table, or null.
  offlineplay::LudoRoundController* table() const;
  offlineplay::OnlineTableController& online() const { return *table()->online; }
  offlineplay::LudoPlayerController& seat(int index) const {
    return *table()->PlayerControllers.at(static_cast<std::size_t>(index));
  }
  bool ended() const;
  // The board as the room sees it, whatever seat this device gave each member: every member's
  // pawns and counters, in the room's member order.
  std::string board() const;
  // The final ranking by member name.
  std::vector<std::string> ranking() const;
};

class OnlineFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // `count` devices signed in as guests.
  void AddDevices(int count);
  // Every device searches the same room terms in turn; the tables open when the room is
  // complete. Every device's own seat then plays by itself.
  void MeetAndOpenTables(int seats, offlineplay::GameMode variant, int stake);
  // Ticks every device (frames of `dt` game seconds) until `done`; false after `limit` real seconds.
  bool PumpUntil(const std::function<bool()>& done, double limitSeconds = 120, double dt = 0.05);
  // Ticks every device for `seconds` of game time.
  void PumpFor(double seconds, double dt = 0.05);
  // Plays on until every device in `devices` (all when empty) shows the end of the game.
  void PlayToTheEnd(std::vector<int> devices = {});
  // Drops the device's connection; Reconnect() opens it again with its credentials.
  void Drop(Device& device);
  void Reconnect(Device& device);
  // The server's url for a device's client.
  std::string Url() const;

  std::vector<Device> devices_;
  std::unique_ptr<game_server::GameService> service_;
  std::uint16_t port_ = 0;
  std::filesystem::path folder_;
};

}  // namespace online_test

#pragma once
// Several headless devices in one process (tools/ludo-bots' Fleet), against the real game service
// started in this process on a loopback port. Devices sign in as guests (the secret the
// registration hands out, presented again at every connect), meet in one room through the
// lobby's own requests and open the table when the room is complete.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/online/LocalGameService.h"
#include "tools/ludo-bots/Fleet.h"

namespace online_test {

using bots::Device;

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
  // Plays on until every device in `which` (all when empty) shows the end of the game.
  void PlayToTheEnd(std::vector<int> which = {});
  // Drops the device's connection; Reconnect() opens it again with its credentials.
  void Drop(Device& device) { device.drop(); }
  void Reconnect(Device& device);

  bots::Fleet& devices() { return *fleet_; }

  // The server's dice; a fixture may set its own in its constructor.
  std::shared_ptr<socket_game::DieSource> serverDice_ = socket_game::make_secure_die_source();
  LocalGameService server_;
  std::optional<bots::Fleet> fleet_;
};

}  // namespace online_test

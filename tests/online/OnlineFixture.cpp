/*
 * Drives a fleet of simulated devices against an in-process game server. SetUp starts the server
 * and builds the fleet; a test then adds devices, seats them at tables and pumps until a condition
 * holds. Devices advance through the pump calls, so waiting for them means pumping, not sleeping.
 */
#include "tests/online/OnlineFixture.h"

#include <algorithm>

#include "tests/support/TestApp.h"

namespace online_test {

void OnlineFixture::SetUp() {
  const auto started = server_.start("online-server", serverDice_);
  ASSERT_TRUE(started) << started.error();
  // Built only now because the port is known once the server has started.
  fleet_.emplace(bots::FleetSettings{.server = {.host = "127.0.0.1", .port = server_.port, .join_photo_url = ""},
                                       .folder = testing_support::fresh_folder("online-devices"),
                                       .seed = 1,
                                       .ioThreads = 2,
                                       // Devices tick side by side, as separate phones would.
                                       .tickThreads = 3});
}

void OnlineFixture::TearDown() {
  // The devices go before the server they are connected to.
  fleet_.reset();
  server_.stop();
}

bool OnlineFixture::PumpUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
  return fleet_->pumpUntil(done, limitSeconds, {.dt = dt});
}

void OnlineFixture::PumpFor(double seconds, double dt) { fleet_->pumpFor(seconds, {.dt = dt}); }

void OnlineFixture::AddDevices(int count) {
  const auto added = fleet_->addSignedIn(count);
  // A failed ASSERT leaves only this helper; the calling test goes on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(added) << added.error();
}

void OnlineFixture::Reconnect(Device& device) {
  device.signIn();
  ASSERT_TRUE(PumpUntil([&] { return device.signedIn(); }, 15));
}

void OnlineFixture::MeetAndOpenTables(int seats, offlineplay::GameMode variant, int stake) {
  // The prize follows from the stake under the default room terms; a stake without one fails here,
  // before any device searches.
  const auto prize = socket_game::RoomConfig{}.prize_for(stake);
  ASSERT_TRUE(prize) << "no room takes a stake of " << stake;
  std::vector<std::size_t> all(fleet_->size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  const auto met = fleet_->meet(
      all, {.seats = seats, .variant = variant, .stake = stake, .prize = static_cast<int>(*prize)});
  ASSERT_TRUE(met) << met.error();
}

void OnlineFixture::PlayToTheEnd(std::vector<int> which) {
  // With three devices an empty list becomes 0, 1, 2.
  if (which.empty())
    for (int i = 0; i < static_cast<int>(fleet_->size()); ++i) which.push_back(i);
  const auto device = [&](int i) -> Device& { return (*fleet_)[static_cast<std::size_t>(i)]; };
  // The limit is 240 real seconds, for all the listed devices together.
  const bool ended = PumpUntil([&] { return std::all_of(which.begin(), which.end(), [&](int i) { return device(i).ended(); }); },
                               240);
  ASSERT_TRUE(ended) << "the game did not end; turns so far on the first device: "
                     << device(which.front()).table()->state().turnCount;
}

}  // namespace online_test

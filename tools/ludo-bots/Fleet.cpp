/*
 * Creates the devices, signs them in, seats groups of them in rooms and ticks them frame by frame.
 * Every wait is a loop that tests a condition, checks a deadline and ticks devices, because a
 * device moves on only as it is ticked. pumpUntil() and pumpFor() tick the whole fleet,
 * pumpMembers() just one room's devices. meet() takes indices into devices_, in the order
 * addSignedIn() added them.
 */
#include "tools/ludo-bots/Fleet.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <thread>

#include "app/platform/net/SocketIoClient.h"

namespace bots {
namespace {

using Clock = std::chrono::steady_clock;

// Lobby frames are short: the lobby's timed steps should barely move while a room fills.
constexpr double kLobbyDt = 0.01;
constexpr auto kLobbyPause = std::chrono::microseconds(100);

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

Fleet::Fleet(FleetSettings settings) : settings_(std::move(settings)) {
  std::filesystem::remove_all(settings_.folder);
  std::filesystem::create_directories(settings_.folder);
  for (int i = 0; i < settings_.ioThreads; ++i) threads_.push_back(std::make_shared<net::IoThread>());
  // The thread that calls tick() works too, so 4 tick threads need 3 helpers; at 1 no pool is made
  // and tick() loops over the devices itself.
  if (settings_.tickThreads > 1) tickPool_ = std::make_unique<TickPool>(settings_.tickThreads - 1);
}

Fleet::~Fleet() { devices_.clear(); }

services::SocketIoFactory Fleet::clientFactory() {
  net::SocketIoClient::Options options;
  // Deals the threads out in turn: with 2 of them, clients 0, 1, 2 get threads 0, 1, 0.
  if (!threads_.empty()) options.io = threads_[nextThread_++ % threads_.size()];
  return net::SocketIoClient::factory(options);
}

ludo::Result<void> Fleet::addSignedIn(int count, double limitSeconds) {
  const std::size_t first = devices_.size();
  for (int i = 0; i < count; ++i) {
    const std::size_t index = devices_.size();
    devices_.push_back(std::make_unique<Device>(settings_.folder / fmt::format("device-{}", index),
                                                settings_.seed + index, settings_.server, clientFactory()));
  }
  // Each device goes connect, register, reopen with its credentials, at its own speed.
  std::vector<bool> asked(devices_.size(), false);
  std::vector<bool> reopened(devices_.size(), false);
  // Visits every new device instead of stopping at the first unfinished one, since this check also
  // moves each one along. requestGuest() is repeated each frame until it returns true; reopened
  // makes signIn() run once per device.
  const auto all_signed_in = [&] {
    bool all = true;
    for (std::size_t i = first; i < devices_.size(); ++i) {
      Device& device = *devices_[i];
      if (!asked[i]) asked[i] = device.requestGuest();
      if (asked[i] && !reopened[i] && device.registered()) {
        device.signIn();
        reopened[i] = true;
      }
      all = all && reopened[i] && device.signedIn();
    }
    return all;
  };
  if (pumpUntil(all_signed_in, limitSeconds)) return {};
  const auto done = std::count_if(devices_.begin() + static_cast<std::ptrdiff_t>(first), devices_.end(),
                                  [](const auto& d) { return d->signedIn(); });
  return ludo::error(fmt::format("{} of {} devices signed in after {} s", done, count, limitSeconds));
}

bool Fleet::pumpMembers(const std::vector<std::size_t>& members, const std::function<bool()>& done,
                        double limitSeconds) {
  const auto deadline = after(limitSeconds);
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    for (std::size_t i : members) devices_.at(i)->tick(kLobbyDt);
    std::this_thread::sleep_for(kLobbyPause);
  }
  return true;
}

ludo::Result<void> Fleet::meet(const std::vector<std::size_t>& members, const RoomTerms& terms, double limitSeconds) {
  for (std::size_t k = 0; k < members.size(); ++k) {
    Device& device = *devices_.at(members[k]);
    device.search(terms);
    const std::size_t seated = k + 1;
    // The next member searches only once this one is in: for the second, k is 1 and its session
    // must list 2 users. The limit starts afresh for each member.
    if (!pumpMembers(members, [&] { return device.session().Users.size() == seated || device.roomComplete(); },
                     limitSeconds))
      return ludo::error(fmt::format("{} found no room", device.name));
  }
  const auto complete = [&] {
    return std::all_of(members.begin(), members.end(), [&](std::size_t i) { return devices_[i]->roomComplete(); });
  };
  if (!pumpMembers(members, complete, limitSeconds)) return ludo::error("the room never became complete");
  for (std::size_t i : members)
    if (!devices_[i]->openTable()) return ludo::error(fmt::format("{} could not open the table", devices_[i]->name));
  // playByItself() needs the table up, so the opened tables get one frame first.
  for (std::size_t i : members) devices_[i]->tick(kLobbyDt);
  for (std::size_t i : members)
    if (!devices_[i]->playByItself()) return ludo::error(fmt::format("{} has no table", devices_[i]->name));
  return {};
}

void Fleet::tick(double dt) {
  if (!tickPool_) {
    for (auto& device : devices_) device->tick(dt);
    return;
  }
  tickPool_->for_each(devices_.size(), [&](std::size_t i) { devices_[i]->tick(dt); });
}

bool Fleet::pumpUntil(const std::function<bool()>& done, double limitSeconds, Pace pace) {
  const auto deadline = after(limitSeconds);
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    // Taken before the tick, so the frame's own work counts towards the period: 0.4 ms of work in
    // a 1 ms period leaves 0.6 ms of sleep. After a longer frame the next starts at once.
    const auto next = after(pace.period);
    tick(pace.dt);
    std::this_thread::sleep_until(next);
  }
  return true;
}

void Fleet::pumpFor(double seconds, Pace pace) {
  // Rounds to the nearest whole frame: 0.12 s at a dt of 0.05 is 2.4, so 2 frames run.
  const int frames = static_cast<int>(seconds / pace.dt + 0.5);
  for (int i = 0; i < frames; ++i) {
    const auto next = after(pace.period);
    tick(pace.dt);
    std::this_thread::sleep_until(next);
  }
}

}  // namespace bots

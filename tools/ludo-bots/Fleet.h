#pragma once
// Many headless devices in one process against one game server, ticked side by side on this
// thread or spread over a few. Their Socket.IO clients run on a few shared network threads (or
// each on its own), so hundreds of devices do not mean hundreds of threads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/platform/net/IoThread.h"
#include "common/Result.h"
#include "tools/ludo-bots/Device.h"
#include "tools/ludo-bots/TickPool.h"

namespace bots {

struct FleetSettings {
  offlineplay::ServerSettings server;
  // The devices' data folders go below; it is emptied when the fleet is made.
  std::filesystem::path folder;
  std::uint64_t seed = 1;
  // Network threads the clients share; 0: every client starts its own.
  int ioThreads = 2;
  // Threads a fleet frame ticks the devices on, this one included.
  int tickThreads = 1;
};

// How the fleet's frames go: `dt` game seconds each, at most one every `period` real seconds.
// The default plays 50 times faster than real time, which keeps every device well below the
// server's flood limit (a turn takes a few game seconds and sends a few events).
struct Pace {
  double dt = 0.05;
  double period = 0.001;
};

class Fleet {
 public:
  explicit Fleet(FleetSettings settings);
  // The devices go before the threads their clients run on.
  ~Fleet();
  Fleet(const Fleet&) = delete;
  Fleet& operator=(const Fleet&) = delete;

  // Adds `count` devices and signs them all in as new guests at once. Fails when they are not
  // all signed in after `limitSeconds` of real time, saying how many are.
  ludo::Result<void> addSignedIn(int count, double limitSeconds = 30);

  // The devices `members` search `terms` one after another, each once the one before has its
  // seat, so that the first opens the room and the others find it; when the room is complete
  // their tables open and each device's own seat plays by itself. Only these devices are ticked
  // meanwhile. Fails, naming the device, when a step takes over `limitSeconds`.
  ludo::Result<void> meet(const std::vector<std::size_t>& members, const RoomTerms& terms, double limitSeconds = 15);

  // One frame on every device.
  void tick(double dt);
  // Frames at `pace` until `done`; false when `limitSeconds` of real time passed first.
  bool pumpUntil(const std::function<bool()>& done, double limitSeconds, Pace pace = {});
  // Frames at `pace` for `seconds` of game time.
  void pumpFor(double seconds, Pace pace = {});

  std::size_t size() const { return devices_.size(); }
  Device& operator[](std::size_t i) const { return *devices_.at(i); }
  Device& front() const { return *devices_.front(); }
  // Destroys every device (their connections close).
  void clear() { devices_.clear(); }

  class Iterator {
   public:
    using Inner = std::vector<std::unique_ptr<Device>>::const_iterator;
    explicit Iterator(Inner at) : at_(at) {}
    Device& operator*() const { return **at_; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Inner at_;
  };
  Iterator begin() const { return Iterator(devices_.cbegin()); }
  Iterator end() const { return Iterator(devices_.cend()); }

 private:
  services::SocketIoFactory clientFactory();
  // Frames of only `members` until `done`; false after `limitSeconds`.
  bool pumpMembers(const std::vector<std::size_t>& members, const std::function<bool()>& done, double limitSeconds);

  FleetSettings settings_;
  std::vector<std::shared_ptr<net::IoThread>> threads_;
  std::size_t nextThread_ = 0;
  std::unique_ptr<TickPool> tickPool_;  // null: frames tick on the caller's thread alone
  std::vector<std::unique_ptr<Device>> devices_;  // after the threads: it goes first
};

}  // namespace bots

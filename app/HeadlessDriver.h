#pragma once
// Drives one headless device as a player would: taps on its buttons and frames of two kinds.
// While an answer from the network is awaited the game clock stands still (frames of no game
// time only drain the network's queue), so what the device does in game time never depends on
// how fast the network answered; such a wait is bounded in real time. Every other wait runs
// frames of game time and is bounded in game time.

#include <functional>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace engine {
class App;
}

namespace app {

struct DriverPace {
  double frame_seconds = 1.0 / 60;  // game time of one frame
  double network_seconds = 15;      // real time an answer from the network may take
};

class HeadlessDriver {
 public:
  HeadlessDriver(engine::App& device, DriverPace pace) : device_(device), pace_(pace) {}

  // Frames of no game time until `answered`; the error names `what` was awaited.
  ludo::Result<void> await_network(const std::function<bool()>& answered, std::string_view what);
  // Frames of game time until `done`, at most `bound` game seconds of them.
  ludo::Result<void> play_until(const std::function<bool()>& done, double bound, std::string_view what);
  // Taps the button at `path` (from a root) and runs one frame, as a player taps once a screen is up.
  ludo::Result<void> tap(const std::string& path);
  // Whether the node at `path` is up.
  bool shown(const std::string& path) const;

 private:
  engine::App& device_;
  DriverPace pace_;
};

}  // namespace app

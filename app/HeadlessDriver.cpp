/*
 * Turns the steps of a scripted run into frames of one device. Both waits test their condition
 * before each frame, so one that already holds costs no frame, and both give up when the app asks
 * to quit or their bound passes. They differ in the clock that bounds them and in the length of
 * the frames they run.
 */
#include "app/HeadlessDriver.h"

#include <chrono>
#include <fmt/format.h>
#include <thread>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"

namespace app {
namespace {

// How often a standing device looks at its network queue.
constexpr auto kNetworkPoll = std::chrono::milliseconds(1);

}  // namespace

ludo::Result<void> HeadlessDriver::await_network(const std::function<bool()>& answered, std::string_view what) {
  // The network is real, so is this bound; the device's clock does not move meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(pace_.network_seconds);
  while (!answered()) {
    if (device_.quit_requested()) return ludo::error(fmt::format("{}: the app quit", what));
    if (std::chrono::steady_clock::now() >= deadline)
      return ludo::error(fmt::format("{}: no answer within {} s", what, pace_.network_seconds));
    // Without this pause the loop would keep a processor core busy for the whole wait.
    std::this_thread::sleep_for(kNetworkPoll);
    device_.tick(0);
  }
  return {};
}

// At 1/60 s a frame, a bound of 10 allows about 600 frames.
ludo::Result<void> HeadlessDriver::play_until(const std::function<bool()>& done, double bound, std::string_view what) {
  // Unscaled: a paused game must not stretch the bound.
  const double end = device_.clock().unscaled_time() + bound;
  while (!done()) {
    if (device_.quit_requested()) return ludo::error(fmt::format("the app quit before {}", what));
    if (device_.clock().unscaled_time() >= end)
      return ludo::error(fmt::format("{} did not come within {} s of game time", what, bound));
    device_.tick(pace_.frame_seconds);
  }
  return {};
}

ludo::Result<void> HeadlessDriver::tap(const std::string& path) {
  engine::Node* node = device_.find(path);
  auto* button = node != nullptr ? node->get_component<ui::Button>() : nullptr;
  if (button == nullptr) return ludo::error(fmt::format("there is no button {}", path));
  bool tapped = false;
  {
    // The scope covers the click alone and closes before the frame below runs.
    engine::App::Scope scope(device_);
    tapped = button->click();
  }
  if (!tapped) return ludo::error(fmt::format("the button {} cannot be tapped", path));
  device_.tick(pace_.frame_seconds);
  return {};
}

// A missing node and a hidden one both give false, so callers can poll for a screen that does not
// exist yet.
bool HeadlessDriver::shown(const std::string& path) const {
  const engine::Node* node = device_.find(path);
  return node != nullptr && node->active_in_hierarchy();
}

}  // namespace app

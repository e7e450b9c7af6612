#pragma once
// One device run without a window: open a scene, step the virtual clock, print a report.

#include <cstdint>
#include <string>

namespace app {

struct HeadlessRunOptions {
  std::string scene = "MenuScene";
  double seconds = 3;  // of virtual time
  double fps = 60;
  std::string data_folder = "data/device";
  std::uint64_t seed = 0;
};

// Returns the process exit code: 0 when the scene opened and ran, 2 for an unknown scene.
int run_headless(const HeadlessRunOptions& options);

}  // namespace app

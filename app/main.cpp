// The phone app. There is no window frontend yet, so it runs a device headless on the virtual
// clock and reports what its scene did.

#include <CLI/CLI.hpp>
#include <chrono>
#include <fmt/format.h>

#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
  CLI::App cli{"Ludo: the phone app, run as a headless device"};
  app::HeadlessRunOptions options;
  cli.add_option("--scene", options.scene, "scene to open")->capture_default_str();
  cli.add_option("--seconds", options.seconds, "virtual seconds to run")->capture_default_str()->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--fps", options.fps, "frames per virtual second")->capture_default_str()->check(CLI::Range(1.0, 1000.0));
  cli.add_option("--data", options.data_folder, "the device's data folder")->capture_default_str();
  options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cli.add_option("--seed", options.seed, "seed of the device's random source (default: from the clock)");
  CLI11_PARSE(cli, argc, argv);
  return app::run_headless(options);
}

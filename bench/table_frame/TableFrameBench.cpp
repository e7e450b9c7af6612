// One frame of a six-seat local table in play, every seat automatic, on a headless device.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include <spdlog/spdlog.h>

namespace {

constexpr double kFrame = 1.0 / 60;

// A six-seat table some way into a game.
std::unique_ptr<engine::App> table_in_play(std::uint64_t seed) {
  auto device = std::make_unique<engine::App>(
      engine::AppConfig{.data_folder = std::filesystem::temp_directory_path() / "ludo-bench-table", .seed = seed},
      headless::make_services());
  scenes::register_scenes(*device);
  device->scenes().load_now(scenes::kGameSceneoff);
  {
    engine::App::Scope scope(*device);
    offlineplay::GameManager::Instance()->_GamePlayType = offlineplay::GamePlayType::six;
  }
  device->tick(kFrame);
  engine::App::Scope scope(*device);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  for (auto* seat : table->PlayerControllers) seat->AutoModeToggle->set_is_on(true);
  device->run_for(120, kFrame);
  return device;
}

void TableFrame(benchmark::State& bench) {
  spdlog::set_level(spdlog::level::warn);
  std::uint64_t seed = 1;
  auto device = table_in_play(seed);
  auto* table = offlineplay::LudoRoundController::Find(*device);
  for (auto _ : bench) {
    device->tick(kFrame);
    if (table->isOver()) {
      // A won table only waits: deal a new one, untimed.
      bench.PauseTiming();
      device = table_in_play(++seed);
      table = offlineplay::LudoRoundController::Find(*device);
      bench.ResumeTiming();
    }
  }
}
BENCHMARK(TableFrame);

}  // namespace

BENCHMARK_MAIN();

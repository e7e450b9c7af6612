// Cost of one window frame on a six-seat table against the computer, and on a four-seat contest
// table: the app's tick, building the draw list, and drawing it with SDL's software renderer
// into an offscreen window (the slowest renderer; an accelerated one on a real display draws
// faster).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/contest/GameManager.h"
#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/Window.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "rules/socket/BoardLayout.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A six-seat table of computer seats, already a few seconds into its game.
std::unique_ptr<engine::App> six_seat_table() {
  auto device = std::make_unique<engine::App>(engine::AppConfig{.data_folder = "bench-sdl-frame", .seed = 7},
                                              headless::make_services());
  scenes::register_scenes(*device);
  device->scenes().load_now("MenuScene");
  auto* session = device->instances().get<offlineplay::GameManager>();
  if (session == nullptr) return nullptr;
  session->_Wifi = offlineplay::WIFI::vsComputer;
  session->_GamePlayType = offlineplay::GamePlayType::six;
  if (!device->scenes().load_now("GameSceneoff")) return nullptr;
  device->run_for(3, kFrame);
  const engine::Node* board = device->find_anywhere("Board6p");
  if (board == nullptr || !board->active_in_hierarchy()) return nullptr;
  return device;
}

// A four-seat contest table against three computer seats, a few seconds into its game.
std::unique_ptr<engine::App> contest_table() {
  auto device = std::make_unique<engine::App>(engine::AppConfig{.data_folder = "bench-sdl-frame", .seed = 7},
                                              headless::make_services());
  scenes::register_scenes(*device);
  contest::GameManager::Of(*device).SetUpComputerTable(rules::contest::Variant::classic, 4, 7);
  if (!device->scenes().load_now("GameScene")) return nullptr;
  device->run_for(3, kFrame);
  return device;
}

// One frame as the window runs it: events, the app's tick, drawing and presenting (a frame that
// looks like the last one would be skipped; the running table changes every frame).
void window_frame(benchmark::State& state, std::unique_ptr<engine::App> (*table)()) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = table();
  if (!device) {
    state.SkipWithError("no table scene");
    return;
  }
  sdl::WindowOptions options;
  options.hidden = true;
  options.software = true;
  options.vsync = false;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.renderer.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
  options.renderer.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
  auto window = sdl::Window::open(*device, options);
  if (!window) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  sdl::Window& w = *window.value();
  w.run_frames(2, kFrame);  // pictures and texts are made once, outside the measure
  const unsigned long drawn_before = w.frames_drawn();
  for (auto _ : state) w.run_frames(1, kFrame);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(w.frames_drawn() - drawn_before) / static_cast<double>(state.iterations());
}

void BM_SixSeatWindowFrame(benchmark::State& state) { window_frame(state, six_seat_table); }
void BM_ContestFourSeatWindowFrame(benchmark::State& state) { window_frame(state, contest_table); }

// The app's own share of a frame: the table's tick without any drawing.
void BM_SixSeatTickOnly(benchmark::State& state) {
  auto device = six_seat_table();
  if (!device) {
    state.SkipWithError("no six-seat table scene");
    return;
  }
  for (auto _ : state) device->tick(kFrame);
}

}  // namespace

BENCHMARK(BM_SixSeatWindowFrame)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixSeatTickOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContestFourSeatWindowFrame)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

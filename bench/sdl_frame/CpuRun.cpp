// The window's share of one core on a six-seat table against the computer, every seat playing
// by itself: the real frame loop at 60 frames a second for a while, then the process's CPU time
// per second of wall time. Runs on whatever display SDL finds (under xvfb-run for X11); with none,
// on the offscreen driver. `bench_sdl_cpu [SECONDS] [WIDTH HEIGHT]`; LUDO_SOFTWARE=1 draws with
// SDL's software renderer straight into the window's pixels; LUDO_BENCH_MENU=1 measures the
// menu's home screen at rest instead of the table.
#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/Window.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "rules/socket/BoardLayout.h"

namespace {

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const int width = argc > 3 ? std::atoi(argv[2]) : 540;
  const int height = argc > 3 ? std::atoi(argv[3]) : 960;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto folder = std::filesystem::temp_directory_path() / "bench-sdl-cpu";
  engine::App device({.data_folder = folder, .seed = 7}, headless::make_services());
  scenes::register_scenes(device);
  device.scenes().load_now("MenuScene");
  auto* session = device.instances().get<offlineplay::GameManager>();
  if (std::getenv("LUDO_BENCH_MENU") != nullptr) {
    session->isLogin = true;
  } else {
    session->_Wifi = offlineplay::WIFI::vsComputer;
    session->_GamePlayType = offlineplay::GamePlayType::six;
    device.scenes().load_now("GameSceneoff");
    device.tick(1.0 / 60);
    if (auto* table = offlineplay::LudoRoundController::Find(device)) {
      engine::App::Scope scope(device);
      for (auto* seat : table->PlayerControllers) seat->AutoModeToggle->set_is_on(true);
    }
  }
  sdl::WindowOptions options;
  options.width = width;
  options.height = height;
  options.run_seconds = seconds;
  options.vsync = false;
  options.software = std::getenv("LUDO_SOFTWARE") != nullptr;
  options.renderer.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
  options.renderer.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
  auto window = sdl::Window::open(device, options);
  if (!window) {
    fmt::print(stderr, "no window: {}\n", window.error());
    return 1;
  }
  const double cpu_before = cpu_seconds();
  const auto wall_before = std::chrono::steady_clock::now();
  window.value()->run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
  const double cpu = cpu_seconds() - cpu_before;
  const sdl::Window& w = *window.value();
  fmt::print("driver {} renderer {} {}x{}: {:.1f} s, {} frames run ({:.1f}/s), {} drawn ({:.1f}/s), CPU {:.3f} s per second "
             "of wall time\n",
             SDL_GetCurrentVideoDriver(), w.renderer_name(), width, height, wall, w.frames_run(),
             static_cast<double>(w.frames_run()) / wall, w.frames_drawn(), static_cast<double>(w.frames_drawn()) / wall,
             cpu / wall);
  return 0;
}

#include "app/WindowRun.h"

#include <fmt/format.h>

#include <memory>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessChat.h"
#include "app/platform/headless/HeadlessRoomService.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/SdlAudio.h"
#include "app/platform/sdl/Window.h"
#include "app/platform/sdl/WindowAndroid.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/shared/Toast.h"
#include "app/socket/session/GameManager.h"
#include "rules/socket/BoardLayout.h"

namespace app {

bool window_available() { return sdl::display_available(); }

int run_window(const WindowRunOptions& options) {
  // The window brings its own sound, the network and toasts drawn in it; the services no server
  // stands for here (ads, the rest of the Android bridge, the device) stay the in-process stand-ins.
  services::Services services = headless::make_services();
  // Until the room service is reached over the network, the window's contest tables meet in a
  // room service of their own, where a lone player is joined by bots.
  headless::HeadlessRoomHub rooms;
  headless::HeadlessChatHub chat;
  services.rooms = std::make_unique<headless::HeadlessRoomService>(rooms);
  services.chat = std::make_unique<headless::HeadlessChat>(chat);
  services.android = std::make_unique<sdl::WindowAndroid>(scenes::show_toast);
  auto audio = std::make_unique<sdl::SdlAudio>(sdl::AudioOptions{.sound_folder = options.sounds});
  sdl::SdlAudio& sound = *audio;
  services.audio = std::move(audio);
  engine::App device({.data_folder = options.data_folder, .seed = options.seed}, std::move(services));
  const NetworkServicesInUse network(device, options.server);
  scenes::register_scenes(device, network.game_server());
  if (!device.scenes().load_now(options.scene)) {
    fmt::print(stderr, "unknown scene \"{}\"\n", options.scene);
    return 2;
  }
  sdl::WindowOptions window;
  window.run_seconds = options.seconds;
  window.screenshot_on_exit = options.screenshot;
  window.software = options.software;
  window.show_fps = options.show_fps;
  window.width = options.size.first;
  window.height = options.size.second;
  window.renderer.picture_folder = options.pictures;
  window.renderer.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
  window.renderer.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
  // The settings' music switch holds the menu music wherever it was started from.
  window.after_tick = [&device, &sound] {
    if (const auto* session = device.instances().get<offlineplay::GameManager>()) {
      sound.set_music_on(session->settingData.music);
    }
  };
  return sdl::run_window(device, window);
}

}  // namespace app

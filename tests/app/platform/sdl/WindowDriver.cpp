/*
 * Runs a device in an SDL window and plays the user by pushing events into SDL's queue.
 * `open_menu` or `open_start` must come first: each builds the device, loads a scene and ends in
 * `open_window`, which the other methods rely on. Input takes effect as frames run, so the input
 * methods push an event and then advance the window themselves.
 */
#include "tests/app/platform/sdl/WindowDriver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/platform/engine/Node.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/net/HttpClient.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/SplashScene.h"
#include "rules/socket/BoardLayout.h"
#include "tests/app/platform/sdl/FramesFolder.h"
#include "tests/support/TestApp.h"

namespace sdl_test {
namespace {

// A GoogleTest `ASSERT` needs a void function, and a failure returns from here alone, so the
// caller carries on. SDL copies the event into its queue, so the caller's local may go out of
// scope.
void push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1) << SDL_GetError(); }

SDL_Event button_event(Uint32 type, engine::Vec2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(at.x);
  event.button.y = static_cast<Sint32>(at.y);
  return event;
}

}  // namespace

void WindowDriver::open_menu(const std::string& name) {
  // The window was opened on the old device, so it has to go before that device is replaced.
  window.reset();
  device = testing_support::make_app(testing_support::fresh_folder(name), 11);
  scenes::register_scenes(*device);
  ASSERT_TRUE(device->scenes().load_now("MenuScene"));
  // Signing in has screens and tests of its own: this device starts signed in, on the home screen.
  session().isLogin = true;
  open_window();
}

void WindowDriver::open_start(const std::filesystem::path& folder, const std::string& backend_base) {
  window.reset();
  // The old device is destroyed before the new one is made, so two never share a folder that is
  // reopened to test a restart.
  device.reset();
  device = testing_support::make_app(folder, 11);
  engine::MainThreadQueue& frame_loop = device->main_queue();
  device->services().http =
      std::make_unique<net::HttpClient>([&frame_loop](std::function<void()> job) { frame_loop.post(std::move(job)); });
  scenes::register_scenes(*device, {}, backend_base);
  ASSERT_TRUE(device->scenes().load_now(scenes::kSplashScene));
  open_window();
}

void WindowDriver::open_window() {
  // SDL picks its drivers as it starts, so this comes before `Window::open`.
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl::WindowOptions options;
  options.software = true;
  options.vsync = false;
  options.width = 540;
  options.height = 960;
  options.renderer.four_seat_board = sdl::plan_of(rules::socket::BoardLayout::fourSeat());
  options.renderer.six_seat_board = sdl::plan_of(rules::socket::BoardLayout::sixSeat());
  auto opened = sdl::Window::open(*device, options);
  ASSERT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
  window = std::move(opened).value();
  frames(5);
}

void WindowDriver::frames(int count, double seconds) { window->run_frames(count, seconds); }

// The pointer moves first, then press and release fall in separate frames. A click takes three
// frames, 0.15 virtual seconds.
void WindowDriver::click(engine::Vec2 canvas) {
  const engine::Vec2 at = window->renderer().transform().to_window(canvas);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = static_cast<Sint32>(at.x);
  motion.motion.y = static_cast<Sint32>(at.y);
  push(motion);
  push(button_event(SDL_MOUSEBUTTONDOWN, at));
  frames(1);
  push(button_event(SDL_MOUSEBUTTONUP, at));
  frames(2);
}

void WindowDriver::type_text(const std::string& text) {
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The limit counts bytes, not characters, and the strict comparison leaves room for the
  // terminating zero.
  ASSERT_LT(text.size(), sizeof(typed.text.text));
  std::copy(text.begin(), text.end(), typed.text.text);
  push(typed);
  frames(1);
}

void WindowDriver::press_back() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event key{};
    key.type = type;
    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(key);
    frames(1);
  }
  // Twenty frames of 1/20 second give one virtual second.
  frames(20);  // the closing
}

void WindowDriver::snapshot(const std::string& name) {
  std::filesystem::create_directories(frames_folder());
  const auto written = window->screenshot(frames_folder() / (name + ".png"));
  EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
}

// Looks before running a frame, so a node already on screen costs no time. The lookup is repeated
// each round because the node may not exist yet or may still be inactive; 100 frames make five
// virtual seconds.
engine::Node* WindowDriver::shown(const std::string& name) {
  for (int frame = 0; frame < 100; ++frame) {
    engine::Node* node = device->find_anywhere(name);
    if (node != nullptr && node->active_in_hierarchy()) return node;
    frames(1);
  }
  return nullptr;
}

}  // namespace sdl_test

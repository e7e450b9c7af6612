#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "app/platform/sdl/Window.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl_test::SceneTest;

constexpr engine::Color kRed{1, 0, 0, 1};

struct WindowTest : SceneTest {
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  sdl::WindowOptions options() const {
    sdl::WindowOptions o;
    o.hidden = true;
    o.software = true;
    o.vsync = false;
    o.width = 360;
    o.height = 640;
    return o;
  }

  std::unique_ptr<sdl::Window> open(sdl::WindowOptions o) {
    auto made = sdl::Window::open(*app, std::move(o));
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
    return made.ok() ? std::move(made).value() : nullptr;
  }

  static void push_close() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
  }
};

TEST_F(WindowTest, OptionsOutOfRangeAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(sdl::WindowOptions&);
  };
  const Case cases[] = {
      {"no width", [](sdl::WindowOptions& o) { o.width = 0; }},
      {"too high", [](sdl::WindowOptions& o) { o.height = 20000; }},
      {"no frame rate", [](sdl::WindowOptions& o) { o.fps = 0; }},
      {"too fast", [](sdl::WindowOptions& o) { o.fps = 1000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdl::WindowOptions o = options();
    c.spoil(o);
    EXPECT_FALSE(sdl::Window::open(*app, o).ok());
  }
}

TEST_F(WindowTest, RunsOnRealTimeForRunSecondsAndWritesTheLastFrame) {
  sprite("Red", "white", {0, 0}, {200, 200}, kRed);
  int hooked = 0;
  sdl::WindowOptions o = options();
  o.run_seconds = 0.3;
  o.screenshot_on_exit = sdl_test::frames_folder() / "window_exit.png";
  o.after_tick = [&hooked] { ++hooked; };
  auto window = open(std::move(o));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->run(), 0);
  EXPECT_FALSE(app->quit_requested());
  EXPECT_GE(app->clock().unscaled_time(), 0.25);  // the app's clock followed real time
  EXPECT_EQ(static_cast<unsigned long long>(hooked), app->clock().frame());
  // The scene stood still, so only its first frame was drawn.
  EXPECT_EQ(window->frames_drawn(), 1u);
  sdl::SurfacePtr shot(IMG_Load((sdl_test::frames_folder() / "window_exit.png").c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 360);
  EXPECT_EQ(shot->h, 640);
  const sdl_test::Frame frame(sdl::SurfacePtr(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0)), 360, 640);
  EXPECT_PRED2(sdl_test::near, frame.at({0, 0}), (sdl::Rgba{255, 0, 0, 255}));
  EXPECT_PRED2(sdl_test::near, frame.at({0, 300}), sdl_test::kBackground);
}

TEST_F(WindowTest, ClosingTheWindowQuitsTheApp) {
  auto window = open(options());  // runs until the app quits
  ASSERT_TRUE(window);
  push_close();
  EXPECT_EQ(window->run(), 0);
  EXPECT_TRUE(app->quit_requested());
  EXPECT_EQ(app->clock().frame(), 1u);  // the close was seen in the first frame
}

TEST_F(WindowTest, AClickPushedToTheWindowReachesTheButtonUnderIt) {
  int clicks = 0;
  engine::Node& node = sprite("Play", "button", {0, -200}, {300, 100});
  node.add_component<ui::Button>().on_click.add([&clicks] { ++clicks; });
  auto window = open(options());
  ASSERT_TRUE(window);
  // The canvas is at half size in a 360 x 640 window: canvas (0, -200) is pixel (180, 420).
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 180;
    e.button.y = 420;
    SDL_PushEvent(&e);
  }
  window->run_frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, ChangingNodesAreDrawnEveryFrame) {
  engine::Node& node = sprite("Moving", "white", {0, 0}, {50, 50}, kRed);
  auto window = open(options());
  ASSERT_TRUE(window);
  window->run_frames(3);
  EXPECT_EQ(window->frames_drawn(), 1u);
  for (int i = 0; i < 3; ++i) {
    node.set_position({static_cast<float>(10 * (i + 1)), 0});
    window->run_frames(1);
  }
  EXPECT_EQ(window->frames_drawn(), 4u);
}

}  // namespace

namespace {

TEST(DisplayTest, TheOffscreenDriverCountsOnlyWhenAskedFor) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_TRUE(sdl::display_available());
  // No display server reachable: SDL would fall back to the offscreen driver by itself.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(sdl::display_available());
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace

/*
 * Drives a real SDL window through the offscreen video driver and checks what it presents, how it
 * paces its loop and how input reaches the app. Most cases open a window on the fixture's app, put
 * events into SDL's queue, run some frames and then read counters, the app's clock or a
 * screenshot. The app and its scene outlive the window, so one scene can be shown in several
 * windows in turn. Sizing of new windows, the frame rate text and the display check are tested
 * without opening a window.
 */
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/platform/sdl/Window.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl_test::SceneTest;

constexpr engine::Color kRed{1, 0, 0, 1};

struct WindowTest : SceneTest {
  // The driver has to be chosen before SDL's video starts, which is why the environment is set
  // here, ahead of the test body.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // Valid settings that the tests then spoil or extend. The fixed 360 x 640 is half the 720 x 1280
  // canvas, so a canvas distance of 200 is 100 pixels on screen.
  sdl::WindowOptions options() const {
    sdl::WindowOptions o;
    o.hidden = true;
    o.software = true;
    o.vsync = false;
    o.width = 360;
    o.height = 640;
    return o;
  }

  // A failed open is recorded without ending the test and yields null, so callers must assert the
  // pointer before using it.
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

  // A click needs both the press and the release. The point is in window pixels, not canvas units,
  // and both events wait in the queue until a frame reads them.
  static void push_click(SDL_Point at) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
      SDL_PushEvent(&e);
    }
  }
};


TEST_F(WindowTest, OptionsOutOfRangeAreRefused) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(sdl::WindowOptions&);
  };
  // Zero width is refused here because the height stays 640; both at zero means fitting the window
  // to the display.
  const Case cases[] = {
      {"no width", [](sdl::WindowOptions& o) { o.width = 0; }},
      {"below nothing", [](sdl::WindowOptions& o) { o.width = -5; }},
      {"too high", [](sdl::WindowOptions& o) { o.height = 20000; }},
      {"no frame rate", [](sdl::WindowOptions& o) { o.fps = 0; }},
      {"too fast", [](sdl::WindowOptions& o) { o.fps = 1000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh options for each case, so that one field alone can cause the refusal.
    sdl::WindowOptions o = options();
    c.spoil(o);
    EXPECT_FALSE(sdl::Window::open(*app, o).ok());
  }
}

TEST_F(WindowTest, RunsOnRealTimeForRunSecondsAndWritesTheLastFrame) {
  // The square covers canvas -100 to 100 both ways, so the centre must come out red while (0, 300)
  // lies 200 units outside it and shows the background.
  sprite("Red", "white", {0, 0}, {200, 200}, kRed);
  int hooked = 0;
  sdl::WindowOptions o = options();
  o.run_seconds = 0.3;
  o.screenshot_on_exit = sdl_test::frames_folder() / "window_exit.png";
  o.after_tick = [&hooked] { ++hooked; };
  auto window = open(std::move(o));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->run(), 0);
  // Running out of time ends the loop without asking the app to quit, unlike closing the window.
  EXPECT_FALSE(app->quit_requested());
  EXPECT_GE(app->clock().unscaled_time(), 0.25);  // the app's clock followed real time
  EXPECT_EQ(static_cast<unsigned long long>(hooked), app->clock().frame());
  // The scene stood still, so only its first frame was drawn.
  EXPECT_EQ(window->frames_drawn(), 1u);
  sdl::SurfacePtr shot(IMG_Load((sdl_test::frames_folder() / "window_exit.png").c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 360);
  EXPECT_EQ(shot->h, 640);
  // Converted to a known byte order first, since a loaded PNG may arrive in another pixel format.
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


TEST_F(WindowTest, AClickPushedToTheWindowReachesTheButtonUnderItAtAnyWindowShape) {
  // The window must undo its own scale and letterbox before the button is hit-tested. At 900 x 400
  // the scale is 400 / 1280 = 0.3125, so 200 units below the centre is 200 + 62.5 = 262.5 pixels
  // down, given as 262. In portrait, pixel x 20 is canvas x (20 - 180) * 2 = -320, well left of
  // the button's edge at -150.
  int clicks = 0;
  engine::Node& node = sprite("Play", "button", {0, -200}, {300, 100});
  node.add_component<ui::Button>().on_click.add([&clicks] { ++clicks; });
  struct Case {
    const char* what;
    int width, height;
    SDL_Point on_button, off_button;
  };
  const Case cases[] = {
      // The canvas at half size: canvas (0, -200) is pixel (180, 420).
      {"portrait", 360, 640, {180, 420}, {20, 420}},
      // 400 high: the canvas at 0.3125, 287.5 pixels of letterbox each side; its left edge is
      // in the letterbox.
      {"wide", 900, 400, {450, 262}, {100, 262}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same button and listener serve both windows, so the count starts again for each.
    clicks = 0;
    sdl::WindowOptions o = options();
    o.width = c.width;
    o.height = c.height;
    auto window = open(o);
    ASSERT_TRUE(window);
    // The miss goes first: a count of 0 and then exactly 1 shows that the second click alone was
    // taken.
    push_click(c.off_button);
    window->run_frames(2);
    EXPECT_EQ(clicks, 0);
    push_click(c.on_button);
    window->run_frames(2);
    EXPECT_EQ(clicks, 1);
  }
}

TEST(WindowSizeTest, ANewWindowTakesMostOfTheDisplayInTheCanvasShape) {
  struct Case {
    int width, height;
    SDL_Point expected;
  };
  // For 1920 x 1080 the height is 1080 * 0.85 = 918 and the width 918 * 720 / 1280 = 516.4,
  // rounded to 516. For 1080 x 2340 the width limits: 918, then 918 * 1280 / 720 = 1632. A 1 x 1
  // display still gets one pixel rather than zero.
  const Case cases[] = {
      {1920, 1080, {516, 918}},   // a desktop: 85% of its height
      {3840, 2160, {1033, 1836}},
      {1080, 2340, {918, 1632}},  // a tall display narrower than the canvas's shape: 85% of its width
      {1, 1, {1, 1}},
  };
  for (const Case& c : cases) {
    const SDL_Point size = sdl::fitted_window_size(c.width, c.height);
    EXPECT_EQ(size.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(size.y, c.expected.y) << c.width << " x " << c.height;
  }
}

TEST_F(WindowTest, AWindowLeftToFitTheDisplayOpensInsideIt) {
  sdl::WindowOptions o = options();
  o.width = 0;
  o.height = 0;
  auto window = open(o);
  ASSERT_TRUE(window);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const SDL_Point expected = sdl::fitted_window_size(usable.w, usable.h);
  window->run_frames(1);
  const sdl::CanvasTransform& fit = window->renderer().transform();
  // A pixel of slack, because the window's sides are rounded to whole pixels while the viewport
  // keeps the canvas shape.
  EXPECT_NEAR(fit.viewport().w, static_cast<float>(expected.x), 1.0f);
  EXPECT_NEAR(fit.viewport().h, static_cast<float>(expected.y), 1.0f);
}

TEST_F(WindowTest, AtRestTheLoopWaitsForInputInsteadOfTickingEveryFrame) {
  int clicks = 0;
  engine::Node& node = sprite("Play", "button", {0, -200}, {300, 100});
  node.add_component<ui::Button>().on_click.add([this, &clicks] {
    // Quitting from the click handler is what lets run() return before the five seconds are up.
    ++clicks;
    app->quit();
  });
  sdl::WindowOptions o = options();
  o.run_seconds = 5;  // a safety net: the click ends the run
  auto window = open(o);
  ASSERT_TRUE(window);
  // Clicked from another thread while the loop rests, as the windowing system would.
  std::thread player([] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    push_click({180, 420});
  });
  EXPECT_EQ(window->run(), 0);
  // The thread must be joined before it goes out of scope, or its destructor ends the program.
  player.join();
  EXPECT_EQ(clicks, 1);
  // A second at 60 frames a second is 60 ticks; resting, a fraction of them.
  EXPECT_LT(window->frames_run(), 45u);
  EXPECT_EQ(window->frames_drawn(), 1u);
}

TEST_F(WindowTest, WorkPostedFromAnotherThreadWakesTheLoopAndRunsInItsNextFrame) {
  auto window = open(options());
  ASSERT_TRUE(window);
  window->run_frames(1);
  // Clears events left over from opening the window and its first frame, so that the count below
  // finds just the one made by the post.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  bool ran = false;
  std::thread network([this, &ran] { app->main_queue().post([&ran] { ran = true; }); });
  // Joining first guarantees that the post is complete before the queue is inspected.
  network.join();
  // What wakes a resting loop: an event waiting in SDL's queue.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
  // Posting queues the work without running it; the thread has ended and the flag is still false
  // until the window's next frame.
  EXPECT_FALSE(ran);
  window->run_frames(1);
  EXPECT_TRUE(ran);
}

TEST_F(WindowTest, TheFrameRateKeyShowsAndHidesTheOverlay) {
  sprite("Red", "white", {0, 0}, {200, 200}, kRed);
  auto window = open(options());
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->showing_fps());
  auto press_f3 = [] {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&key);
  };
  // The overlay's dark box in the bottom left corner, over the background.
  auto corner = [&window](const char* name) {
    const auto path = sdl_test::frames_folder() / (std::string(name) + ".png");
    EXPECT_TRUE(window->screenshot(path).ok());
    sdl::SurfacePtr shot(IMG_Load(path.c_str()));
    EXPECT_TRUE(shot) << IMG_GetError();
    // Without a picture there is nothing to convert; the failure is already recorded above.
    if (!shot) return sdl::Rgba{};
    const sdl_test::Frame frame(sdl::SurfacePtr(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0)), 360, 640);
    return frame.pixel(2, 637);
  };
  press_f3();
  window->run_frames(1);
  EXPECT_TRUE(window->showing_fps());
  EXPECT_EQ(window->frames_drawn(), 1u);
  const sdl::Rgba shown = corner("window_fps_shown");
  // The box need not be black, just clearly darker than the background it covers.
  EXPECT_LT(shown.g, sdl_test::kBackground.g / 2);
  press_f3();
  window->run_frames(1);
  EXPECT_FALSE(window->showing_fps());
  // The screenshot taken in between did not add to the count.
  EXPECT_EQ(window->frames_drawn(), 2u);  // painted again without it
  EXPECT_PRED2(sdl_test::near, corner("window_fps_hidden"), sdl_test::kBackground);
}

TEST(FrameRateOverlayTest, ReadsFramesPresentedPerSecondAndTheirMeanTime) {
  sdl::FrameRateOverlay overlay;
  EXPECT_FALSE(overlay.record(0, 0.002, false));
  bool changed = false;
  // Half a second: 30 frames of 2 ms presented, as many skipped.
  for (int i = 1; i <= 60; ++i) changed = overlay.record(i * 0.5 / 60, 0.002, i % 2 == 0) || changed;
  EXPECT_TRUE(changed);
  EXPECT_EQ(overlay.text(), "60 fps  2.0 ms");
  // The same figures again: nothing new to show.
  changed = false;
  for (int i = 61; i <= 120; ++i) changed = overlay.record(i * 0.5 / 60, 0.002, i % 2 == 1) || changed;
  EXPECT_FALSE(changed);
}

TEST_F(WindowTest, ChangingNodesAreDrawnEveryFrame) {
  engine::Node& node = sprite("Moving", "white", {0, 0}, {50, 50}, kRed);
  auto window = open(options());
  ASSERT_TRUE(window);
  window->run_frames(3);
  EXPECT_EQ(window->frames_drawn(), 1u);
  for (int i = 0; i < 3; ++i) {
    // Positions 10, 20 and 30 each differ from the last, so three more drawings follow the single
    // one made while the node stood still.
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
  // Puts the driver back for tests that run later in the same process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace

/*
 * Feeds hand-built SDL events to an InputRouter and checks what reaches the UI and the app. The
 * fixture turns canvas points, whose origin is the centre with y pointing up, into window pixels
 * and hands the router each event with the window size. Taps and typing are checked after a tick
 * of the app, since they act in the next frame; closing and minimising are checked right after the
 * event.
 */
#include <string>
#include <vector>

#include "app/platform/sdl/InputRouter.h"
#include "app/platform/sdl/SdlSubsystem.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "app/platform/ui/Toggle.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl_test::SceneTest;
using sdl_test::Vec2;

constexpr int kWidth = 540;  // the window's starting size: the canvas at three quarters
constexpr int kHeight = 960;

// Members are built in order, so the video subsystem is up before the router and outlives it. The
// router binds to the app of the SceneTest base, which must exist by then.
struct InputRouterTest : SceneTest {
  sdl::SdlSubsystem video{SDL_INIT_VIDEO};
  sdl::InputRouter router{*app};
  sdl::CanvasTransform fit{kWidth, kHeight};

  // The size goes to the sprite, not to the button. The listener keeps a reference to the caller's
  // counter, so the counter must live for as long as the test ticks the app.
  ui::Button& button(const std::string& name, Vec2 position, Vec2 size, int& clicks) {
    engine::Node& node = sprite(name, "button", position, size);
    auto& b = node.add_component<ui::Button>();
    b.on_click.add([&clicks] { ++clicks; });
    return b;
  }

  // With the canvas at three quarters, {120, -300} becomes pixel (360, 705): (120 + 360) * 0.75
  // and (640 + 300) * 0.75.
  SDL_Event mouse(Uint32 type, Vec2 canvas) const {
    const Vec2 at = fit.to_window(canvas);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
  }

  // Press and release both arrive before the one tick, so a whole tap fits into a single frame.
  void click(Vec2 canvas) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, canvas), kWidth, kHeight);
    router.handle(mouse(SDL_MOUSEBUTTONUP, canvas), kWidth, kHeight);
    app->tick(0.016);  // taps act at the start of the next frame
  }

  // Sends the press alone and does not tick, so keys and text can be queued in order within one
  // frame.
  void key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    router.handle(e, kWidth, kHeight);
  }

  void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a small fixed buffer: longer text would be cut to fit, still with its
    // terminator.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    router.handle(e, kWidth, kHeight);
  }
};

TEST_F(InputRouterTest, ClickAtAButtonsWindowPositionFiresIt) {
  int clicks = 0;
  // The button covers x 20 to 220 and y -340 to -260, so {210, -330} is just inside, while x 240
  // and y -350 miss it by 20 and 10.
  button("Play", {120, -300}, {200, 80}, clicks);
  click({120, -300});
  EXPECT_EQ(clicks, 1);
  click({210, -330});  // near its corner
  EXPECT_EQ(clicks, 2);
  click({240, -300});  // beside it
  click({120, -350});
  EXPECT_EQ(clicks, 2);
}

// Above covers x 0 to 100, so {50, 0} lies in both buttons and {-100, 0} in Below alone. Depth -1
// then puts Above underneath although it was added later.
TEST_F(InputRouterTest, TopmostOfOverlappingSelectablesTakesTheTap) {
  int below = 0;
  int above = 0;
  button("Below", {0, 0}, {300, 300}, below);
  ui::Button& top = button("Above", {50, 0}, {100, 100}, above);
  click({50, 0});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  click({-100, 0});  // only the lower one is there
  EXPECT_EQ(below, 1);
  // Drawing order decides, so a deeper node is on top whatever the tree order.
  top.node().set_depth(-1);
  click({50, 0});
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 1);
}

TEST_F(InputRouterTest, HiddenOrSwitchedOffSelectablesDoNotTakeTaps) {
  struct Case {
    const char* what;
    void (*spoil)(ui::Button&);
    int expected_below;  // taps reaching the button underneath
  };
  const std::vector<Case> cases = {
      {"hidden: the tap goes through", [](ui::Button& b) { b.node().set_active(false); }, 1},
      {"disabled component: the tap goes through", [](ui::Button& b) { b.set_enabled(false); }, 1},
      {"not interactable: the tap goes through", [](ui::Button& b) { b.interactable = false; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own app and router, so what one case switches off cannot leak into the
    // next.
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-hidden"));
    sdl::InputRouter scene_router(*scene);
    engine::Node& top = scene->create_root("UI Root");
    int below = 0;
    int above = 0;
    auto& under = top.add_child("Under").add_component<ui::Button>();
    under.size = Vec2{300, 300};
    under.on_click.add([&below] { ++below; });
    auto& over = top.add_child("Over").add_component<ui::Button>();
    over.size = Vec2{100, 100};
    over.on_click.add([&above] { ++above; });
    c.spoil(over);
    scene_router.handle(mouse(SDL_MOUSEBUTTONDOWN, {0, 0}), kWidth, kHeight);
    scene_router.handle(mouse(SDL_MOUSEBUTTONUP, {0, 0}), kWidth, kHeight);
    scene->tick(0.016);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, c.expected_below);
  }
}

TEST_F(InputRouterTest, PressAndReleaseMustMeetOnTheSameTarget) {
  int a = 0;
  int b = 0;
  button("A", {-200, 0}, {100, 100}, a);
  button("B", {200, 0}, {100, 100}, b);
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, {-200, 0}), kWidth, kHeight);
  router.handle(mouse(SDL_MOUSEBUTTONUP, {200, 0}), kWidth, kHeight);
  app->tick(0.016);
  // The counters only go up, so a sum of zero proves that neither button fired.
  EXPECT_EQ(a + b, 0);
}

TEST_F(InputRouterTest, TouchTapsLikeTheMouse) {
  int clicks = 0;
  button("Roll", {0, 400}, {120, 120}, clicks);
  const Vec2 at = fit.to_window({0, 400});
  SDL_Event e{};
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: pixel (270, 180) becomes 0.5 and
  // 0.1875.
  e.tfinger.x = at.x / kWidth;
  e.tfinger.y = at.y / kHeight;
  e.type = SDL_FINGERDOWN;
  router.handle(e, kWidth, kHeight);
  e.type = SDL_FINGERUP;
  router.handle(e, kWidth, kHeight);
  // SDL also reports a touch as a mouse click from the touch device: counted once only.
  SDL_Event echoed = mouse(SDL_MOUSEBUTTONDOWN, {0, 400});
  echoed.button.which = SDL_TOUCH_MOUSEID;
  router.handle(echoed, kWidth, kHeight);
  echoed.type = SDL_MOUSEBUTTONUP;
  router.handle(echoed, kWidth, kHeight);
  app->tick(0.016);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, ClicksOnTheLetterboxReachNothing) {
  const int wide = 1200;
  const sdl::CanvasTransform wide_fit(wide, kHeight);
  int clicks = 0;
  auto& b = root.add_child("Huge").add_component<ui::Button>();
  // At 1200 x 960 the canvas is 540 pixels wide with a bar of 330 on each side. Pixel 20 would be
  // about x -773 on the canvas, which this button's reach of 1000 covers, so only the letterbox
  // rule can reject the click.
  b.size = Vec2{2000, 2000};  // reaches past the canvas edges
  b.on_click.add([&clicks] { ++clicks; });
  SDL_Event e{};
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 20;  // left bar
  e.button.y = kHeight / 2;
  e.type = SDL_MOUSEBUTTONDOWN;
  router.handle(e, wide, kHeight);
  e.type = SDL_MOUSEBUTTONUP;
  router.handle(e, wide, kHeight);
  app->tick(0.016);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(wide_fit.on_canvas({20, kHeight / 2.0f}));
}

TEST_F(InputRouterTest, ToggleFlipsOnTap) {
  engine::Node& node = sprite("Sound", "toggle_off", {0, 0}, {104, 56});
  auto& toggle = node.add_component<ui::Toggle>();
  click({0, 0});
  EXPECT_TRUE(toggle.is_on());
  click({0, 0});
  EXPECT_FALSE(toggle.is_on());
}

TEST_F(InputRouterTest, TappedInputTakesTypingBackspaceAndEnter) {
  engine::Node& node = sprite("Name", "white", {0, 100}, {400, 80});
  auto& input = node.add_component<ui::Input>();
  std::vector<std::string> ended;
  input.on_end_edit.add([&ended](const std::string& text) { ended.push_back(text); });
  type("lost");  // nothing has focus yet
  app->tick(0.016);
  EXPECT_EQ(input.text(), "");
  click({0, 100});
  ASSERT_EQ(router.focus(), &input);
  type("Ann");
  // This letter takes two bytes in UTF-8, and one backspace must remove both; dropping a single
  // byte would leave a broken character before the final "a".
  type("é");
  key(SDLK_BACKSPACE);
  type("a");
  app->tick(0.016);
  EXPECT_EQ(input.text(), "Anna");
  key(SDLK_RETURN);
  app->tick(0.016);
  EXPECT_EQ(router.focus(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"Anna"});
  // Without a focused input the keys belong to the frame loop.
  key(SDLK_RETURN);
  app->tick(0.016);
  EXPECT_TRUE(app->input().key_down(engine::Key::Enter));
}

TEST_F(InputRouterTest, TappingElsewhereEndsTheEdit) {
  engine::Node& node = sprite("Code", "white", {0, 100}, {400, 80});
  auto& input = node.add_component<ui::Input>();
  int ends = 0;
  input.on_end_edit.add([&ends](const std::string&) { ++ends; });
  click({0, 100});
  // Nothing lies at this point, so losing focus does not depend on another selectable taking the
  // tap.
  click({0, -400});
  EXPECT_EQ(router.focus(), nullptr);
  EXPECT_EQ(ends, 1);
}

TEST_F(InputRouterTest, EscapeIsTheBackKeyAndClosingQuits) {
  key(SDLK_ESCAPE);
  app->tick(0.016);
  EXPECT_TRUE(app->input().key_down(engine::Key::Escape));
  EXPECT_FALSE(app->quit_requested());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // Closing takes effect inside handle, so no tick is needed before the check.
  router.handle(close, kWidth, kHeight);
  EXPECT_TRUE(app->quit_requested());
}

TEST_F(InputRouterTest, MinimisingPausesTheAppAndRestoringResumesIt) {
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_MINIMIZED;
  router.handle(window, kWidth, kHeight);
  EXPECT_TRUE(app->paused());
  window.window.event = SDL_WINDOWEVENT_RESTORED;
  router.handle(window, kWidth, kHeight);
  EXPECT_FALSE(app->paused());
}

TEST_F(InputRouterTest, DraggingOverAScrollViewScrollsInsteadOfClicking) {
  engine::Node& list = root.add_child("List");
  auto& view = list.add_component<ui::ScrollView>();
  engine::Node& content = list.add_child("Content");
  view.set_viewport_size({400, 400});
  view.set_content_size({400, 1200});  // places the content: its top shows
  int clicks = 0;
  auto& row = content.add_child("Row").add_component<ui::Button>();
  row.size = Vec2{400, 100};
  row.on_click.add([&clicks] { ++clicks; });
  // Read only after the content size is set, because that call moves the content.
  const float before = content.position().y;
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, {0, -100}), kWidth, kHeight);
  // The helper fills the button member of the event union; a motion event is read through its
  // motion member, so position and device are written there as well.
  SDL_Event move = mouse(SDL_MOUSEMOTION, {0, 100});
  move.motion.x = move.button.x;
  move.motion.y = static_cast<int>(fit.to_window({0, 100}).y);
  move.motion.which = 0;
  router.handle(move, kWidth, kHeight);
  router.handle(mouse(SDL_MOUSEBUTTONUP, {0, 100}), kWidth, kHeight);
  app->tick(0.016);
  EXPECT_EQ(clicks, 0);
  // The pointer rises 200 canvas units; asking for more than 150 leaves some slack in how closely
  // the content follows.
  EXPECT_GT(content.position().y, before + 150);  // the content followed the pointer up
}

TEST_F(InputRouterTest, TapsOnAnyOtherSelectableAreReported) {
  engine::Node& node = root.add_child("Square");
  auto& square = node.add_component<ui::Selectable>();
  square.size = Vec2{46, 46};
  // Holds addresses, so the check proves that this very component was reported, and exactly once.
  std::vector<ui::Selectable*> tapped;
  router.on_tap.add([&tapped](ui::Selectable& s) { tapped.push_back(&s); });
  click({0, 0});
  EXPECT_EQ(tapped, std::vector<ui::Selectable*>{&square});
}

}  // namespace

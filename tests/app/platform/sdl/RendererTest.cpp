/*
 * Builds small scenes of nodes and components, renders them offscreen and compares chosen pixels,
 * or counts of pixels, with the expected colours. Scenes hang under the fixture's root, or in a
 * new app for each case where sprites of earlier cases would otherwise pile up. A frame is read in
 * two ways that must not be mixed: at() takes canvas units with the origin in the middle and y
 * upwards, pixel() takes window pixels from the top left with y downwards.
 */
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "app/platform/sdl/FontSet.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/ParticleEffect.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/sdl/SdlTest.h"

namespace {

using sdl::Rgba;
using sdl_test::Frame;
using sdl_test::kBackground;
using sdl_test::near;
using sdl_test::render;
using sdl_test::SceneTest;
using sdl_test::Vec2;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
// Scene colours are floats from 0 to 1 and frame pixels are bytes from 0 to 255, so each colour
// exists in both forms.
constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};

using RendererTest = SceneTest;

TEST_F(RendererTest, SpriteShowsItsTintOverItsAreaOnly) {
  // The square spans 100 to 200 across and -350 to -250 up. The samples lie 5 units inside a
  // corner and 10 units outside the right and bottom edges.
  sprite("Square", "white", {150, -300}, {100, 100}, kGreen);
  const Frame frame = render(*app, "sprite_tint");
  EXPECT_PRED2(near, frame.at({150, -300}), kGreenPixel);
  EXPECT_PRED2(near, frame.at({195, -255}), kGreenPixel);  // inside, near a corner
  EXPECT_PRED2(near, frame.at({210, -300}), kBackground);
  EXPECT_PRED2(near, frame.at({150, -360}), kBackground);
}

TEST_F(RendererTest, WorldTransformPlacesScalesAndTurnsChildren) {
  engine::Node& parent = root.add_child("Parent");
  parent.set_position({-200, 300});
  parent.set_scale(2);
  parent.set_rotation(90);  // counter-clockwise: the child's +x offset ends up straight above
  engine::Node& child = parent.add_child("Bar");
  // The offset of 50 is doubled by the parent's scale and turned upwards, so the bar's centre
  // lands at (-200, 300 + 100) = (-200, 400).
  child.set_position({50, 0});
  auto& bar = child.add_component<ui::Sprite>("white");
  bar.size = {40, 10};  // 80 x 20 after the parent's scale, then turned upright
  bar.color = kBlue;
  const Frame frame = render(*app, "world_transform");
  EXPECT_PRED2(near, frame.at({-200, 400}), kBluePixel);
  // The upright bar spans 360 to 440 vertically and -210 to -190 across. This point is inside only
  // if the bar was turned, and the point at x -185 is outside only if it was turned.
  EXPECT_PRED2(near, frame.at({-200, 435}), kBluePixel);
  EXPECT_PRED2(near, frame.at({-200, 445}), kBackground);
  EXPECT_PRED2(near, frame.at({-185, 400}), kBackground);
}

TEST_F(RendererTest, CanvasIsLetterboxedInsideWindowsOfOtherShapes) {
  // The sprite fills the whole 720 x 1280 canvas, so whatever is not red in the window is a bar.
  sprite("Full", "white", {0, 0}, {720, 1280}, kRed);
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> bars;    // window pixels that must be black
    std::vector<std::pair<int, int>> canvas;  // window pixels that must show the canvas
  };
  // The canvas takes the smaller of the two scales and is centred. At 1000 x 1000 that is 1000 /
  // 1280 = 0.78, making it 562.5 wide with bars of about 219 at the sides, so x 200 is black and x
  // 230 is red. At 500 x 1200 the width decides: the canvas is about 889 high, with bars of about
  // 156 above and below. The third window has the canvas's own shape and gets no bars.
  const std::vector<Case> cases = {
      {1000, 1000, {{5, 500}, {200, 10}, {995, 500}, {790, 990}}, {{230, 500}, {500, 5}, {770, 995}}},
      {500, 1200, {{250, 5}, {10, 150}, {250, 1195}, {490, 1050}}, {{5, 600}, {250, 160}, {495, 1040}}},
      {720, 1280, {}, {{0, 0}, {719, 1279}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Frame frame = render(*app, "letterbox_" + std::to_string(c.width) + "x" + std::to_string(c.height), c.width, c.height);
    for (const auto& [x, y] : c.bars) EXPECT_PRED2(near, frame.pixel(x, y), (Rgba{0, 0, 0, 255})) << x << "," << y;
    for (const auto& [x, y] : c.canvas) EXPECT_PRED2(near, frame.pixel(x, y), kRedPixel) << x << "," << y;
  }
}

TEST_F(RendererTest, DepthOrdersDrawingAndUnsetDepthFollowsTheParent) {
  struct Case {
    const char* what;
    // A higher depth is drawn later and so lies on top; equal depths fall back to the order in the
    // tree.
    int first_depth;
    int second_depth;
    Rgba on_top;
  };
  const std::vector<Case> cases = {
      {"same depth: later in the tree is on top", 0, 0, kBluePixel},
      {"deeper first node is on top", 5, 0, kRedPixel},
      {"deeper second node is on top", 0, 5, kBluePixel},
      {"negative depth goes below", 0, -1, kRedPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case keeps the squares of earlier cases out of the picture.
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-depth"));
    engine::Node& top = scene->create_root("UI Root");
    engine::Node& first = top.add_child("First");
    // The depth is set on the parent only. If the child with the sprite did not take it over, the
    // case with depth 5 would show blue on top.
    first.set_depth(c.first_depth);
    // The first node's picture sits on its child, whose depth is unset.
    engine::Node& first_picture = first.add_child("Picture");
    auto& a = first_picture.add_component<ui::Sprite>("white");
    a.size = {200, 200};
    a.color = kRed;
    engine::Node& second = top.add_child("Second");
    second.set_depth(c.second_depth);
    second.set_position({50, 0});
    auto& b = second.add_component<ui::Sprite>("white");
    b.size = {200, 200};
    b.color = kBlue;
    const Frame frame = render(*scene, "depth");
    // Red spans -100 to 100 and blue -50 to 150, so x 25 lies in the overlap, while -90 and 140
    // each touch one square only. Those two show that both squares were drawn, whichever is on
    // top.
    EXPECT_PRED2(near, frame.at({25, 0}), c.on_top);
    EXPECT_PRED2(near, frame.at({-90, 0}), kRedPixel);
    EXPECT_PRED2(near, frame.at({140, 0}), kBluePixel);
  }
}

TEST_F(RendererTest, OpacityOfNodesParentsAndTintBlendsOverWhatIsBelow) {
  struct Case {
    const char* what;
    float parent_opacity;
    float own_opacity;
    float tint_alpha;
    // The product of the three opacities before it: a node at 0.5 with a tint alpha of 0.5 leaves
    // 0.25 red over 0.75 background.
    float expected;  // share of the red sprite in the pixel
  };
  const std::vector<Case> cases = {
      {"opaque", 1, 1, 1, 1},
      {"half-transparent node", 1, 0.5f, 1, 0.5f},
      {"half-transparent parent", 0.5f, 1, 1, 0.5f},
      {"node and tint multiply", 1, 0.5f, 0.5f, 0.25f},
      {"invisible", 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-opacity"));
    engine::Node& top = scene->create_root("UI Root");
    top.set_opacity(c.parent_opacity);
    engine::Node& node = top.add_child("Red");
    node.set_opacity(c.own_opacity);
    auto& s = node.add_component<ui::Sprite>("white");
    s.size = {100, 100};
    s.color = {1, 0, 0, c.tint_alpha};
    const Frame frame = render(*scene, "opacity");
    const Rgba expected = kBackground.mix(kRedPixel, c.expected);
    // A tolerance of 4 leaves room for rounding to bytes in the blend.
    EXPECT_PRED3(near, frame.at({0, 0}), expected, 4);
  }
}

TEST_F(RendererTest, FillAmountCutsThePictureByItsMethod) {
  struct Case {
    ui::FillMethod method;
    float amount;
    // Points that must show the white picture; those in hidden must show the background, so both
    // sides of each cut are checked.
    std::vector<Vec2> shown;
    std::vector<Vec2> hidden;
  };
  // A 200 x 200 square at the centre; points are in its quadrants.
  const std::vector<Case> cases = {
      {ui::FillMethod::Radial360, 0.25f, {{50, 50}, {10, 90}}, {{50, -50}, {-50, -50}, {-50, 50}, {-10, 90}}},
      {ui::FillMethod::Radial360, 0.5f, {{50, 50}, {50, -50}}, {{-50, -50}, {-50, 50}}},
      {ui::FillMethod::Radial360, 0.75f, {{50, 50}, {50, -50}, {-50, -50}}, {{-50, 50}}},
      {ui::FillMethod::Radial360, 0.0f, {}, {{50, 50}, {-50, -50}}},
      {ui::FillMethod::Horizontal, 0.25f, {{-90, 0}, {-60, 80}}, {{-40, 0}, {50, 0}}},
      {ui::FillMethod::Vertical, 0.25f, {{0, -90}, {80, -60}}, {{0, -40}, {0, 50}}},
      {ui::FillMethod::None, 0.1f, {{90, 90}, {-90, -90}}, {}},
  };
  // Radial fill starts at the top and runs clockwise: a quarter shows the top right quadrant, and
  // the points at x 10 and -10 lie either side of the starting line. Horizontal fill grows from
  // the left and vertical from the bottom, so a quarter of 200 ends at -50, between the samples at
  // -60 and -40. With no method the amount is ignored and the whole square shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " at " + std::to_string(c.amount));
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-fill"));
    auto& s = scene->create_root("Dial").add_component<ui::Sprite>("white");
    s.size = {200, 200};
    s.fill_method = c.method;
    s.set_fill_amount(c.amount);
    const Frame frame = render(*scene, "fill");
    for (const Vec2 p : c.shown) EXPECT_PRED2(near, frame.at(p), (Rgba{255, 255, 255, 255})) << p.x << "," << p.y;
    for (const Vec2 p : c.hidden) EXPECT_PRED2(near, frame.at(p), kBackground) << p.x << "," << p.y;
  }
}

TEST_F(RendererTest, FlipMirrorsThePicture) {
  // The arrow points right: at four times its size, its head reaches above its shaft on the
  // right half only.
  const Vec2 head{33.6f, 50};
  // The same point on the other side of the vertical axis. At four times the size, 33.6 and 50
  // units are 8.4 and 12.5 in the picture's own pixels.
  const Vec2 mirrored{-33.6f, 50};
  for (const bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "as drawn");
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-flip"));
    auto& s = scene->create_root("Arrow").add_component<ui::Sprite>("arrow");
    s.size = {256, 256};
    s.flip_x = flip;
    const Frame frame = render(*scene, flip ? "flip_x" : "no_flip");
    // Each drawing is checked at both points, so neither a blank picture nor one that is the same
    // on both sides can pass.
    EXPECT_PRED2(near, frame.at(flip ? mirrored : head), (Rgba{255, 255, 255, 255}));
    EXPECT_PRED2(near, frame.at(flip ? head : mirrored), kBackground);
  }
}

// The pixels of a text colour within a canvas box, and outside it.
struct TextPixels {
  int inside = 0;
  int outside = 0;
};

// Scans the whole frame, so stray text anywhere is counted as outside. The box is given in canvas
// units with its edges included, and the colour has to differ clearly from everything else in the
// scene.
TextPixels count_text(const Frame& frame, Rgba color, float left, float bottom, float right, float top) {
  TextPixels counted;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // The wide tolerance also takes in glyph edges that are slightly blended with the
      // background.
      if (!near(frame.pixel(x, y), color, 60)) continue;
      // Half a pixel is added to convert the pixel's middle and not its corner.
      const Vec2 p = frame.fit().to_canvas({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      const bool in = p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
      ++(in ? counted.inside : counted.outside);
    }
  }
  return counted;
}

TEST_F(RendererTest, LabelTextLandsInsideItsBoxByAlignment) {
  sdl::FontSet fonts;
  // Measured at the label's own size of 48, so that the box below is the one the drawn text should
  // fill.
  TTF_Font* font = fonts.font(48, false);
  ASSERT_NE(font, nullptr);
  int w = 0;
  int h = 0;
  // SDL_ttf returns 0 on success and only then are w and h worth using.
  ASSERT_EQ(TTF_SizeUTF8(font, "Ludo 42", &w, &h), 0);
  const auto width = static_cast<float>(w);
  const auto height = static_cast<float>(h);
  struct Case {
    ui::TextAlignment align;
    float left;  // where the text box starts, relative to the node
  };
  // The node's x is the text's middle, left end or right end. With a text 160 wide and the node at
  // -40, the box starts at -120, -40 or -200.
  const std::vector<Case> cases = {{ui::TextAlignment::Center, -width / 2},
                                   {ui::TextAlignment::Left, 0},
                                   {ui::TextAlignment::Right, -width}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    auto scene = testing_support::make_app(testing_support::fresh_folder("sdl-label"));
    engine::Node& node = scene->create_root("Title");
    node.set_position({-40, 200});
    auto& label = node.add_component<ui::Label>("Ludo 42");
    label.font_size = 48;
    label.color = {1, 1, 0, 1};
    label.alignment = c.align;
    const Frame frame = render(*scene, "label_" + std::to_string(static_cast<int>(c.align)));
    const float left = -40 + c.left;
    const TextPixels counted = count_text(frame, {255, 255, 0, 255}, left - 1, 200 - height / 2 - 1,
                                          left + width + 1, 200 + height / 2 + 1);
    // Both checks are needed: the first fails when no text is drawn, the second when it is drawn
    // in the wrong place. The box is one unit larger on each side to allow for rounding.
    EXPECT_GT(counted.inside, 200);
    EXPECT_EQ(counted.outside, 0);
  }
}

TEST_F(RendererTest, InputShowsItsTextOrPlaceholderInItsLabelStyle) {
  engine::Node& node = root.add_child("Name");
  node.set_position({0, -200});
  auto& input = node.add_component<ui::Input>();
  input.size = Vec2{400, 80};
  input.placeholder = "Your name";
  // The label on the same node lends only its size, colour and alignment; the input's own text or
  // placeholder is drawn in place of the label's.
  auto& style = node.add_component<ui::Label>("never shown");
  style.font_size = 40;
  style.color = {1, 0, 1, 1};
  style.alignment = ui::TextAlignment::Left;
  const Frame empty = render(*app, "input_placeholder");
  // The placeholder is drawn at half strength, from the box's left edge inwards.
  const TextPixels faint = count_text(empty, kBackground.mix({255, 0, 255, 255}, 0.5f), -200, -240, 200, -160);
  EXPECT_GT(faint.inside, 100);
  input.set_text("Ann");
  const Frame typed = render(*app, "input_text");
  // The box ends at x 0, the middle of the input. Text that was centred in spite of the left
  // alignment would spill past it and be counted as outside.
  const TextPixels strong = count_text(typed, {255, 0, 255, 255}, -200, -240, 0, -160);
  EXPECT_GT(strong.inside, 100);
  EXPECT_EQ(strong.outside, 0);
}

TEST_F(RendererTest, HiddenNodesAndDisabledSpritesAreNotDrawn) {
  engine::Node& hidden_parent = root.add_child("Hidden");
  // Two ways of hiding are tested: an inactive parent, which hides a child that is itself left
  // active, and a disabled sprite on an active node.
  hidden_parent.set_active(false);
  auto& under_hidden = hidden_parent.add_child("Child").add_component<ui::Sprite>("white");
  under_hidden.size = {100, 100};
  engine::Node& off = sprite("Disabled", "white", {200, 0}, {100, 100});
  off.get_component<ui::Sprite>()->set_enabled(false);
  const Frame frame = render(*app, "hidden");
  EXPECT_PRED2(near, frame.at({0, 0}), kBackground);
  EXPECT_PRED2(near, frame.at({200, 0}), kBackground);
}

TEST_F(RendererTest, ScrollViewClipsItsContentToTheViewport) {
  engine::Node& list = root.add_child("List");
  auto& view = list.add_component<ui::ScrollView>();
  view.set_viewport_size({300, 200});
  engine::Node& content = list.add_child("Content");
  auto& tall = content.add_child("Row").add_component<ui::Sprite>("white");
  // The row reaches from -300 to 300 while the viewport ends at -100 and 100. The samples at 130
  // and -130 would be red without clipping.
  tall.size = {300, 600};
  tall.color = kRed;
  const Frame frame = render(*app, "scroll_clip");
  EXPECT_PRED2(near, frame.at({0, 90}), kRedPixel);
  EXPECT_PRED2(near, frame.at({0, -90}), kRedPixel);
  EXPECT_PRED2(near, frame.at({0, 130}), kBackground);
  EXPECT_PRED2(near, frame.at({0, -130}), kBackground);
}

TEST_F(RendererTest, PlayingEffectDrawsSparklesAroundItsNode) {
  engine::Node& holder = root.add_child("Burst");
  auto& effect = ui::ParticleEffect::create(holder, "particle_arrive", 1.0);
  effect.play();
  testing_support::tick_frames(*app, 3, 0.1);  // sparkles are on their way out
  // Had the effect already ended, an empty frame would tell nothing about the drawing.
  ASSERT_TRUE(effect.is_playing());
  const Frame frame = render(*app, "effect");
  int lit = 0;
  // These are window pixels: a square of 200 x 200 around (360, 640), the middle of the frame,
  // where the node at the canvas origin lies.
  for (int y = 540; y < 740; ++y) {
    // A pixel counts as lit when it differs from the background by more than the tolerance,
    // whatever the sparkle's colour.
    for (int x = 260; x < 460; ++x) lit += near(frame.pixel(x, y), kBackground, 30) ? 0 : 1;
  }
  // This asks for 300 of the 40000 pixels, under one percent, since sparkles are small and spread
  // out.
  EXPECT_GT(lit, 300);
  effect.stop();
  // No frame is ticked after stop(), so the sparkles must be gone at once and not fade out.
  const Frame stopped = render(*app, "effect_stopped");
  EXPECT_PRED2(near, stopped.at({0, 0}), kBackground);
}

}  // namespace

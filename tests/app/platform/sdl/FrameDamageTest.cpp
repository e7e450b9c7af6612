// Frames drawn again only where they changed: the areas found, and that a frame drawn piece by
// piece over the last one comes out as if drawn whole.

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/sdl/FrameDamage.h"
#include "app/platform/ui/Sprite.h"
#include "tests/app/platform/sdl/SdlTest.h"

// SDL_Rect lives in the global namespace, where comparisons and printing must be found.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// GoogleTest calls this to show a rectangle when a comparison fails, including each one inside a
// vector; without it a failure would list raw bytes.
void PrintTo(const SDL_Rect& r, std::ostream* out) { *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }

namespace {

using sdl::DrawnCommand;
using sdl_test::SceneTest;

// The pieces expected below are cut to this area, which matches the 540 by 960 surfaces the
// drawing tests use.
constexpr SDL_Rect kScreen{0, 0, 540, 960};

// A command counts as the same only if both its number and its rectangle match: the turned dial
// keeps its place but has a new number, so its area must be drawn again.
TEST(FrameDamageTest, OnlyCommandsFoundInOneFrameAreDrawnAgain) {
  const DrawnCommand board{1, {0, 100, 540, 540}};
  const DrawnCommand dial{2, {10, 10, 40, 40}};
  const DrawnCommand dial_turned{3, {10, 10, 40, 40}};
  const DrawnCommand pawn{4, {300, 300, 20, 20}};
  const DrawnCommand pawn_moved{5, {310, 300, 20, 20}};
  const DrawnCommand label{6, {200, 20, 50, 20}};
  struct Case {
    const char* what;
    std::vector<DrawnCommand> before, after;
    std::vector<SDL_Rect> expected;
  };
  // Worked example for the moved pawn: 20 wide at x 300 and then at x 310 covers 300 to 330, hence
  // one area 30 wide. The 540 by 700 command covers about 73% of the screen, which is enough to
  // get all of it redrawn.
  const std::vector<Case> cases = {
      {"alike", {board, dial, pawn}, {board, dial, pawn}, {}},
      {"a dial turns", {board, dial, pawn}, {board, dial_turned, pawn}, {{10, 10, 40, 40}}},
      {"a pawn moves: where it was and where it is, merged", {board, pawn}, {board, pawn_moved}, {{300, 300, 30, 20}}},
      {"a label appears", {board, pawn}, {board, pawn, label}, {{200, 20, 50, 20}}},
      {"a label goes", {board, label, pawn}, {board, pawn}, {{200, 20, 50, 20}}},
      {"two apart stay two", {board, dial, pawn}, {board, dial_turned, pawn_moved},
       {{10, 10, 40, 40}, {300, 300, 30, 20}}},
      {"what lies over what changed", {board, dial, pawn}, {board, pawn, dial}, {kScreen}},
      {"most of the screen", {board, pawn}, {DrawnCommand{7, {0, 100, 540, 700}}, pawn}, {kScreen}},
      {"off screen", {board}, {board, DrawnCommand{8, {600, 0, 50, 50}}}, {}},
  };
  // The areas in reading order: which comes first does not matter.
  auto sorted = [](std::vector<SDL_Rect> rects) {
    // The expected lists must be written in this same order, top to bottom and then left to right,
    // or a correct result would fail.
    std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
      return std::pair(a.y, a.x) < std::pair(b.y, b.x);
    });
    return rects;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sorted(sdl::changed_regions(c.before, c.after, kScreen)), c.expected) << c.what;
  }
}

TEST(FrameDamageTest, ManyScatteredChangesBecomeOneAreaAroundThem) {
  std::vector<DrawnCommand> before;
  std::vector<DrawnCommand> after;
  for (int i = 0; i < 20; ++i) {
    // The numbers 0 to 19 and 100 to 119 never meet, so all twenty squares count as changed; steps
    // of 25 and 20 keep the 10-pixel squares from touching.
    before.push_back({static_cast<std::uint64_t>(i), {i * 25, i * 20, 10, 10}});
    after.push_back({static_cast<std::uint64_t>(100 + i), {i * 25, i * 20, 10, 10}});
  }
  const auto regions = sdl::changed_regions(before, after, kScreen);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions.front(), (SDL_Rect{0, 0, 19 * 25 + 10, 19 * 20 + 10}));
}

// Frames drawn by one renderer, frame after frame, into one picture.
struct IncrementalTest : SceneTest {
  // Declared before the renderer that draws into it, so that it is destroyed after it.
  sdl::SurfacePtr target = sdl::make_rgba_surface(540, 960);
  sdl::RendererPtr software{SDL_CreateSoftwareRenderer(target.get())};

  // Shared with whole_frame(): a test that changes these must build its own renderer from them
  // too, or the two pictures would differ for that reason alone.
  sdl::RendererOptions options;

  // The frame a renderer that never drew before makes of the app now.
  sdl::SurfacePtr whole_frame() {
    sdl::SurfacePtr other = sdl::make_rgba_surface(540, 960);
    sdl::RendererPtr fresh(SDL_CreateSoftwareRenderer(other.get()));
    {
      sdl::Renderer renderer(*fresh, options);
      renderer.draw(*app);
    }
    return sdl::read_frame(*fresh).value();
  }
};

// Counts differing colour bytes, so one pixel can add up to four. A difference of 2 passes and 3
// counts. Both surfaces must have the same size and four bytes per pixel, since the loops follow
// the first one's size.
int differing_pixels(const SDL_Surface& a, const SDL_Surface& b) {
  int count = 0;
  for (int y = 0; y < a.h; ++y) {
    // Rows are reached by each surface's own pitch, as a row may be padded beyond its pixels.
    const auto* row_a = static_cast<const std::uint8_t*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch;
    const auto* row_b = static_cast<const std::uint8_t*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch;
    for (int x = 0; x < a.w * 4; ++x) count += std::abs(row_a[x] - row_b[x]) > 2 ? 1 : 0;
  }
  return count;
}

TEST_F(IncrementalTest, FrameDrawnWhereItChangedMatchesTheFrameDrawnWhole) {
  ASSERT_TRUE(software);
  sprite("Board", "white", {0, 0}, {600, 600}, {0.9f, 0.9f, 0.8f, 1});
  engine::Node& dial = sprite("Dial", "timer_circle_red", {-200, 200}, {112, 112});
  engine::Node& pawn = sprite("Pawn", "pawn_blue", {0, 0}, {40, 40});
  engine::Node& over = sprite("Over", "white", {100, -100}, {80, 80}, {0, 0.5f, 0, 0.5f});
  sdl::Renderer renderer(*software);
  ASSERT_TRUE(renderer.draw(*app, false));
  EXPECT_FALSE(renderer.draw(*app, false));  // nothing changed: nothing drawn
  struct Step {
    const char* what;
    void (*change)(engine::Node& dial, engine::Node& pawn, engine::Node& over);
  };
  // The steps build on each other: each starts from the scene and the picture the one before left,
  // so their order matters.
  const std::vector<Step> steps = {
      {"the dial runs down", [](engine::Node& d, engine::Node&, engine::Node&) {
         auto* ring = d.get_component<ui::Sprite>();
         ring->fill_method = ui::FillMethod::Radial360;
         ring->set_fill_amount(0.3f);
       }},
      {"the pawn walks under a see-through square", [](engine::Node&, engine::Node& p, engine::Node&) {
         p.set_position({90, -90});
       }},
      {"the square goes", [](engine::Node&, engine::Node&, engine::Node& o) { o.set_active(false); }},
      {"the pawn comes to the top", [](engine::Node&, engine::Node& p, engine::Node& o) {
         // The square was hidden in the previous frame, so it comes back as a new command beneath
         // the pawn. Had it stayed visible, the two would have swapped order, which redraws the
         // whole screen and would break the area check below.
         o.set_active(true);
         p.set_depth(5);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(dial, pawn, over);
    ASSERT_TRUE(renderer.draw(*app, false));
    long long area = 0;
    for (const SDL_Rect& r : renderer.repainted()) area += static_cast<long long>(r.w) * r.h;
    // The limit is a quarter of the frame, 129600 pixels.
    EXPECT_LT(area, 540LL * 960 / 4);  // a part of the frame, not all of it
    const sdl::SurfacePtr drawn = sdl::read_frame(*software).value();
    EXPECT_EQ(differing_pixels(*drawn, *whole_frame()), 0);
  }
}

TEST_F(IncrementalTest, PawnsWalkingOverTheBoardLeaveNoSeams) {
  ASSERT_TRUE(software);
  // A board of thin lines, scaled down to the window, under pawns that stop between pixels.
  options.four_seat_board = sdl_test::sample_board();
  sprite("Board4p", "board4p_red", {0, 0}, {});
  std::vector<engine::Node*> pawns;
  for (const char* colour : {"red", "blue", "green"}) {
    pawns.push_back(&sprite(std::string("Pawn_") + colour, std::string("pawn_") + colour, {0, 0}, {40, 40}));
  }
  sdl::Renderer renderer(*software, options);
  ASSERT_TRUE(renderer.draw(*app, false));
  for (int frame = 1; frame <= 240; ++frame) {
    for (std::size_t i = 0; i < pawns.size(); ++i) {
      // Frame 1 puts the first pawn near (23.3, 299.4), between pixels; the 2.1 offset keeps the
      // pawns at different points of the path.
      const float t = static_cast<float>(frame) * 0.37f + static_cast<float>(i) * 2.1f;
      pawns[i]->set_position({std::sin(t * 0.21f) * 300, std::cos(t * 0.17f) * 300});
    }
    renderer.draw(*app, false);
  }
  long long area = 0;
  for (const SDL_Rect& r : renderer.repainted()) area += static_cast<long long>(r.w) * r.h;
  // Without this check the comparison could pass for nothing: a last frame drawn whole would paint
  // over any seams left by the frames before it.
  ASSERT_LT(area, 540LL * 960 / 4);  // the last frame too was drawn in parts
  const sdl::SurfacePtr drawn = sdl::read_frame(*software).value();
  EXPECT_EQ(differing_pixels(*drawn, *whole_frame()), 0);
}

}  // namespace

/*
 * Draws a scene to a PNG, loads it back and lets tests sample its colours. `render` makes the
 * round trip and gives `Frame` the pixels plus a canvas transform of the same width and height, so
 * `at` can turn a canvas point into a pixel. Scenes come from `SceneTest::sprite`, and
 * `sample_board` supplies a board plan worked out by arithmetic.
 */
#include "tests/app/platform/sdl/SdlTest.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "app/platform/sdl/FrameCapture.h"
#include "app/platform/ui/Sprite.h"

namespace sdl {
// GoogleTest finds this by argument-dependent lookup, so it must stay in `Rgba`'s namespace. The
// channels are widened to `int` because a byte-sized value would print as a character.
void PrintTo(const Rgba& c, std::ostream* out) {
  *out << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
}  // namespace sdl

namespace sdl_test {
namespace {

// Frame tests never need a screen or a sound card.
const bool kDrivers = [] {
  // Set during static initialisation, since SDL reads these when its subsystems start; the 1
  // overrides a value inherited from the shell.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

}  // namespace

bool Near::operator()(Rgba a, Rgba b, int tolerance) const {
  auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

Frame::Frame(sdl::SurfacePtr pixels, int canvas_width, int canvas_height)
    : surface_(std::move(pixels)), fit_(canvas_width, canvas_height) {}

// Outside the surface the result is a default `Rgba`, not a failure. Rows are stepped by `pitch`,
// which may exceed four bytes times the width.
Rgba Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Rgba Frame::at(Vec2 canvas) const {
  const Vec2 w = fit_.to_window(canvas);
  // Floor, not a plain cast: -0.4 must become -1 and fall outside, where a cast would give column
  // 0.
  return pixel(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

Frame render(const engine::App& app, const std::string& name, int width, int height, sdl::RendererOptions options) {
  const auto path = frames_folder() / (name + ".png");
  const auto written = sdl::render_to_png(app, path, width, height, std::move(options));
  EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
  sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
  EXPECT_TRUE(loaded) << IMG_GetError();
  // `pixel` reads the bytes as r, g, b, a, which RGBA32 guarantees on either byte order; the PNG
  // may load in another layout.
  sdl::SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  // The expectations above don't stop the test, so `Frame` still needs a surface it can
  // dereference.
  if (!rgba) rgba = sdl::make_rgba_surface(width, height);
  return Frame(std::move(rgba), width, height);
}

engine::Node& SceneTest::sprite(const std::string& name, const std::string& picture, Vec2 position, Vec2 size,
                                engine::Color color) {
  engine::Node& node = root.add_child(name);
  node.set_position(position);
  auto& s = node.add_component<ui::Sprite>(picture);
  s.size = size;
  s.color = color;
  return node;
}

sdl::BoardPlan sample_board() {
  constexpr float kCell = 46;
  sdl::BoardPlan plan;
  plan.seats = 4;
  plan.extent = {700, 700};
  plan.cell = kCell;
  // Half the diagonal of the 3 x 3 centre: 1.5 x 1.414 x 46, about 97.6.
  plan.centre_radius = 1.5f * std::sqrt(2.0f) * kCell;
  // Arms clockwise on screen from the bottom: down, left, up, right.
  const Vec2 arms[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (int seat = 0; seat < 4; ++seat) {
    const Vec2 along = arms[seat];
    // A quarter turn of `along`. For seat 0, `along` (0, -1) gives `across` (1, 0), so lane -1
    // lies at x = -46, on the screen's left.
    const Vec2 across{-along.y, along.x};
    auto at = [&](float distance, float lane) { return (along * distance + across * lane) * kCell; };
    for (int row = 0; row < 6; ++row) {
      const float distance = 2.0f + static_cast<float>(row);
      for (int lane = -1; lane <= 1; ++lane) {
        sdl::BoardSquare square;
        square.position = at(distance, static_cast<float>(lane));
        if (lane == 0 && row < 5) {
          square.kind = sdl::SquareKind::Home;
          square.seat = seat;
        } else if (lane == -1 && row == 4) {
          square.kind = sdl::SquareKind::Start;
          square.seat = seat;
        } else if (lane == 1 && row == 2) {
          square.kind = sdl::SquareKind::Star;
        }
        if (lane == -1 && row == 1) {
          // The arrow runs through the next two squares outward: for seat 0, from (-46, -138) by
          // (-46, -184) to (-46, -230).
          square.arrow = {at(distance + 1, -1), at(distance + 2, -1)};
          square.seat = seat;
        }
        plan.squares.push_back(square);
      }
    }
    plan.squares.push_back({at(1, 0), 0, sdl::SquareKind::Final, seat, {}});
    const Vec2 next = arms[(seat + 1) % 4];
    // The yard sits between this arm and the next one clockwise: seat 0 gets (-1, -1) x 207, the
    // bottom left.
    plan.yards.push_back({(along + next) * (4.5f * kCell), 6 * kCell * 0.92f, 4 * kCell, 0, seat});
  }
  return plan;
}

}  // namespace sdl_test

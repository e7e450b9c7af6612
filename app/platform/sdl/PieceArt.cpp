/*
 * Paints the table's pieces out of simple shapes, laid from back to front. Each picture function
 * makes a canvas of fixed size in canvas units, gives up with null if that fails, and ends in
 * finish(), which takes the surface out. The detail goes only to ArtCanvas::make(), so the
 * coordinates are the same at every sharpness. The dice pictures share paint_die(), which gets its
 * dot places from pips().
 */
#include "app/platform/sdl/PieceArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/platform/sdl/ArtCanvas.h"

namespace sdl::art {
namespace {

constexpr Rgba kInk{40, 40, 48, 255};
constexpr Rgba kShadow{0, 0, 0, 70};

SurfacePtr finish(std::optional<ArtCanvas>& canvas) { return canvas ? canvas->take() : nullptr; }

// Pip places of a die face, in units of the face's half-width, for values 1 to 6.
std::vector<Vec2> pips(int value) {
  // Halfway from the centre to the edge: on a die of side 74 the half-width is 37, so outer pips
  // sit 18.5 units off centre on each axis.
  constexpr float k = 0.5f;
  switch (value) {
    case 1: return {{0, 0}};
    case 2: return {{-k, -k}, {k, k}};
    case 3: return {{-k, -k}, {0, 0}, {k, k}};
    case 4: return {{-k, -k}, {k, -k}, {-k, k}, {k, k}};
    case 5: return {{-k, -k}, {k, -k}, {0, 0}, {-k, k}, {k, k}};
    // Six, and also what a value outside 1 to 6 would show.
    default: return {{-k, -k}, {k, -k}, {-k, 0}, {k, 0}, {-k, k}, {k, k}};
  }
}

// The shadow's shift is not turned with the die, so dice at different angles still cast it the
// same way. The white face, 0.92 of the side, leaves a grey rim of 0.04 all round, about 3 units
// on a die of side 74.
void paint_die(Painter& paint, Vec2 centre, float side, int value, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  paint.fill_rounded_rect(centre + Vec2{side * 0.04f, side * 0.07f}, {side, side}, side * 0.2f, kShadow, degrees);
  paint.fill_rounded_rect(centre, {side, side}, side * 0.2f, Rgba{90, 90, 100, 255}, degrees);
  paint.fill_rounded_rect(centre, {side * 0.92f, side * 0.92f}, side * 0.17f, kWhite, degrees);
  const Rgba pip = value == 1 ? Rgba{205, 35, 45, 255} : kInk;
  const float radius = value == 1 ? side * 0.12f : side * 0.09f;
  for (const Vec2 p : pips(value)) {
    const Vec2 offset = p * (side * 0.5f);
    // Circles take no angle, so each pip's place is turned about the centre by hand to follow the
    // face; at 90 degrees an offset of (1, 0) becomes (0, 1).
    paint.fill_circle(centre + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c}, radius, pip);
  }
}

}  // namespace

SurfacePtr pawn(Rgba color, float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  const Vec2 c{32, 31};
  p.fill_ellipse({32, 36}, {26, 24}, kShadow);
  // Each smaller disc leaves a ring of the one below: ink from 27 to 25, the darker shade from 25
  // to 22.
  p.fill_circle(c, 27, kInk);
  p.fill_circle(c, 25, color.darker(0.2f));
  p.fill_circle(c, 22, color);
  p.fill_ring(c, 17, 13, kWhite);
  p.fill_circle(c, 9, color.lighter(0.15f));
  p.fill_ellipse({25, 22}, {8, 5}, kWhite.with_alpha(120));
  return finish(canvas);
}

SurfacePtr yard_spot(Rgba color, float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_circle({32, 32}, 29, color.darker(0.15f));
  p.fill_circle({32, 32}, 25, color.lighter(0.55f));
  p.fill_ring({32, 32}, 20, 17, color.with_alpha(150));
  return finish(canvas);
}

SurfacePtr timer_ring(Rgba color, float detail) {
  auto canvas = ArtCanvas::make({140, 140}, detail);
  if (!canvas) return nullptr;
  // The darker ring reaches 2 units past the coloured one on both sides, which outlines it.
  canvas->paint.fill_ring({70, 70}, 69, 57, color.darker(0.25f));
  canvas->paint.fill_ring({70, 70}, 67, 59, color);
  return finish(canvas);
}

SurfacePtr turn_frame(Rgba color, float detail) {
  auto canvas = ArtCanvas::make({150, 150}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.stroke_rounded_rect({75, 75}, {148, 148}, 24, 12, color.with_alpha(90));
  p.stroke_rounded_rect({75, 75}, {140, 140}, 20, 7, color);
  // Last, since the wider coloured stroke on the same rectangle would cover it.
  p.stroke_rounded_rect({75, 75}, {140, 140}, 20, 2, kWhite.with_alpha(200));
  return finish(canvas);
}

SurfacePtr die_face(int value, float detail) {
  auto canvas = ArtCanvas::make({84, 84}, detail);
  if (!canvas) return nullptr;
  // The die spans 4 to 78 across and 3 to 77 down; its shadow, shifted by about 3 and 5 units,
  // still ends inside the 84.
  paint_die(canvas->paint, {41, 40}, 74, value, 0);
  return finish(canvas);
}

SurfacePtr dice_roll(float detail) {
  auto canvas = ArtCanvas::make({110, 100}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  const std::array<Vec2, 4> trail{Vec2{10, 78}, Vec2{22, 62}, Vec2{30, 50}, Vec2{42, 44}};
  // The trail goes first so that the dice lie over its end.
  p.stroke_polyline(trail, 4, kWhite.with_alpha(160));
  p.line({8, 40}, {26, 30}, 3, kWhite.with_alpha(120));
  paint_die(p, {44, 58}, 46, 5, -18);
  paint_die(p, {76, 38}, 44, 3, 24);
  return finish(canvas);
}

SurfacePtr die_waiting(float detail) {
  auto canvas = ArtCanvas::make({96, 96}, detail);
  if (!canvas) return nullptr;
  // Its radius reaches the canvas edges, so the light shows around the die painted over its
  // middle.
  canvas->paint.glow({48, 48}, 48, Rgba{255, 206, 60, 230});
  paint_die(canvas->paint, {47, 46}, 70, 6, 0);
  return finish(canvas);
}

SurfacePtr pawn_highlight(float detail) {
  auto canvas = ArtCanvas::make({80, 80}, detail);
  if (!canvas) return nullptr;
  // Only a band outside the pawn, so the pawn's own colour still shows through.
  canvas->paint.fill_ring({40, 40}, 40, 29, Rgba{255, 230, 120, 110});
  canvas->paint.fill_ring({40, 40}, 37, 32, Rgba{255, 200, 40, 255});
  return finish(canvas);
}

}  // namespace sdl::art

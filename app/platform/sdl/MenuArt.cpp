/*
 * Paints each lobby picture in code out of filled shapes. Every picture function asks ArtCanvas
 * for a canvas of fixed size in art units, gives back null when there is none, paints from back to
 * front and hands the surface over through finish. Borders come from layering: a larger shape in
 * the edge colour goes down first and a smaller one covers its middle. `detail` goes to the canvas
 * alone, so the coordinates stay the same at any detail.
 */
#include "app/platform/sdl/MenuArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/platform/sdl/ArtCanvas.h"

namespace sdl::art {
namespace {

constexpr Rgba kGold{250, 196, 40, 255};
constexpr Rgba kGoldDark{186, 122, 16, 255};
constexpr Rgba kNight{28, 36, 66, 255};

SurfacePtr finish(std::optional<ArtCanvas>& canvas) { return canvas ? canvas->take() : nullptr; }

// Angles run clockwise on screen because y points down: 0 is right of the centre, 90 below it and
// -90 above it.
Vec2 on_circle(Vec2 centre, float radius, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

}  // namespace

SurfacePtr banner(float detail) {
  auto canvas = ArtCanvas::make({720, 70}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_rounded_rect({360, 35}, {720, 70}, 8, kGoldDark);
  // 12 units smaller each way than the gold below, which leaves an edge of (720 - 708) / 2 = 6
  // units.
  p.fill_rounded_rect_gradient({360, 35}, {708, 58}, 6, Rgba{214, 52, 60, 255}, Rgba{150, 24, 36, 255});
  return finish(canvas);
}

SurfacePtr chip(bool on, float detail) {
  auto canvas = ArtCanvas::make({190, 80}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  const Rgba fill = on ? Rgba{52, 168, 72, 255} : Rgba{66, 76, 104, 255};
  // One unit of canvas stays free on each side for the soft edge; the face painted next leaves a
  // rim of 5 units.
  p.fill_rounded_rect({95, 40}, {188, 78}, 22, on ? kGold : Rgba{150, 160, 184, 255});
  p.fill_rounded_rect_gradient({95, 40}, {178, 68}, 18, fill.lighter(0.15f), fill.darker(0.1f));
  return finish(canvas);
}

SurfacePtr text_field(float detail) {
  auto canvas = ArtCanvas::make({220, 64}, detail);
  if (!canvas) return nullptr;
  canvas->paint.fill_rounded_rect({110, 32}, {218, 62}, 12, Rgba{170, 180, 204, 255});
  canvas->paint.fill_rounded_rect({110, 32}, {210, 54}, 9, kNight);
  return finish(canvas);
}

SurfacePtr list_row(float detail) {
  auto canvas = ArtCanvas::make({620, 72}, detail);
  if (!canvas) return nullptr;
  canvas->paint.fill_rounded_rect({310, 36}, {616, 68}, 14, Rgba{10, 16, 40, 150});
  return finish(canvas);
}

SurfacePtr wheel(float detail) {
  auto canvas = ArtCanvas::make({280, 280}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  static constexpr std::array<Rgba, 4> kWedges{{{219, 45, 52, 255}, {33, 118, 222, 255}, {46, 166, 74, 255}, {142, 64, 196, 255}}};
  const Vec2 centre{140, 140};
  p.fill_circle(centre, 139, kGoldDark);
  for (int i = 0; i < 8; ++i) {
    std::vector<Vec2> wedge{centre};
    // Wedge i is centred on -90 + 45 * i degrees, so wedge 0 points straight up, from -112.5 to
    // -67.5. Nine points, 5.625 degrees apart, stand in for the arc, and the last one falls on the
    // next wedge's first, so neighbours share an edge.
    for (int step = 0; step <= 8; ++step) wedge.push_back(on_circle(centre, 128, -112.5f + 45.0f * (i + step / 8.0f)));
    // Eight wedges over four colours: opposite wedges match and neighbours differ, also where
    // wedge 7 meets wedge 0.
    p.fill_polygon(wedge, kWedges[static_cast<std::size_t>(i % 4)]);
  }
  p.fill_circle(centre, 26, kGoldDark);
  p.fill_circle(centre, 21, kGold);
  return finish(canvas);
}

SurfacePtr needle(float detail) {
  auto canvas = ArtCanvas::make({60, 90}, detail);
  if (!canvas) return nullptr;
  // With y down, the corner at y = 88 is the tip, so the triangle points downwards.
  const std::array<Vec2, 3> outer{Vec2{4, 6}, Vec2{56, 6}, Vec2{30, 88}};
  const std::array<Vec2, 3> inner{Vec2{12, 11}, Vec2{48, 11}, Vec2{30, 76}};
  canvas->paint.fill_polygon(outer, Rgba{120, 16, 24, 255});
  canvas->paint.fill_polygon(inner, Rgba{230, 50, 60, 255});
  canvas->paint.fill_circle({30, 18}, 7, kGold);
  return finish(canvas);
}

SurfacePtr coin_burst(float detail) {
  auto canvas = ArtCanvas::make({150, 150}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.glow({75, 75}, 75, Rgba{255, 214, 80, 220});
  for (int i = 0; i < 8; ++i) {
    // The coins reach 52 + 11 = 63 units from the centre, inside the glow's 75, and do not touch
    // each other.
    const Vec2 at = on_circle({75, 75}, 52, 45.0f * static_cast<float>(i));
    p.fill_circle(at, 11, kGoldDark);
    p.fill_circle(at, 9, kGold);
  }
  return finish(canvas);
}

SurfacePtr lamp(bool lit, float detail) {
  auto canvas = ArtCanvas::make({24, 24}, detail);
  if (!canvas) return nullptr;
  if (lit) canvas->paint.glow({12, 12}, 12, Rgba{255, 240, 150, 255});
  // The lit core is a unit smaller than the dim lamp, leaving room for the glow, which fades out
  // at the canvas edge.
  canvas->paint.fill_circle({12, 12}, lit ? 7 : 8, lit ? Rgba{255, 250, 210, 255} : Rgba{110, 96, 80, 255});
  return finish(canvas);
}

SurfacePtr versus(FontSet& fonts, float detail) {
  auto canvas = ArtCanvas::make({140, 140}, detail);
  if (!canvas) return nullptr;
  canvas->paint.fill_circle({70, 70}, 68, kGoldDark);
  canvas->paint.fill_circle({70, 70}, 60, Rgba{200, 30, 40, 255});
  canvas->text(fonts, "VS", {70, 70}, 58, kWhite);
  return finish(canvas);
}

SurfacePtr coin_box(float detail) {
  auto canvas = ArtCanvas::make({160, 160}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  for (int i = 0; i < 5; ++i) {
    // Odd coins sit 8 units higher. The coins must come before the box: the lower ones reach down
    // to y = 78, and the body, starting at y = 72, hides their bottoms.
    const Vec2 at{40.0f + 20.0f * static_cast<float>(i), 62.0f - 8.0f * static_cast<float>(i % 2)};
    p.fill_circle(at, 16, kGoldDark);
    p.fill_circle(at, 13, kGold);
  }
  p.fill_rounded_rect({80, 112}, {140, 80}, 10, Rgba{96, 52, 22, 255});
  p.fill_rounded_rect({80, 112}, {128, 68}, 8, Rgba{150, 86, 36, 255});
  p.fill_rounded_rect({80, 84}, {146, 14}, 4, kGoldDark);
  p.fill_rounded_rect({80, 112}, {22, 26}, 4, kGold);
  return finish(canvas);
}

SurfacePtr seat_slot(float detail) {
  auto canvas = ArtCanvas::make({170, 200}, detail);
  if (!canvas) return nullptr;
  canvas->paint.fill_rounded_rect({85, 100}, {168, 198}, 20, Rgba{150, 160, 184, 255});
  canvas->paint.fill_rounded_rect_gradient({85, 100}, {158, 188}, 16, Rgba{58, 70, 120, 255}, kNight);
  return finish(canvas);
}

}  // namespace sdl::art

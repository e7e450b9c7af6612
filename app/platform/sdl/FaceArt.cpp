/*
 * Paints round cartoon faces from circles, ellipses, polylines and polygons in a fixed art space,
 * 128 units square for avatars and 96 for emoji, with y pointing down. Each public function makes
 * a canvas at the requested detail, paints from back to front through the canvas's painter and
 * takes the finished surface out, or returns null if there is no canvas. Avatars derive their
 * colours and hair style from the index by remainders, while emoji share one disc and differ
 * mainly in the features drawn over it.
 */
#include "app/platform/sdl/FaceArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/platform/sdl/ArtCanvas.h"

namespace sdl::art {
namespace {

constexpr Rgba kInk{52, 36, 28, 255};
constexpr Rgba kFace{255, 206, 64, 255};
constexpr Rgba kFaceEdge{214, 150, 30, 255};
constexpr Rgba kRed{222, 48, 62, 255};
constexpr Rgba kPink{240, 110, 130, 255};

constexpr std::array<Rgba, 11> kBackdrops{{{88, 160, 230, 255}, {240, 120, 110, 255}, {120, 200, 130, 255},
                                            {250, 200, 90, 255}, {170, 120, 220, 255}, {250, 160, 80, 255},
                                            {90, 200, 200, 255}, {230, 110, 170, 255}, {150, 170, 190, 255},
                                            {200, 220, 100, 255}, {110, 130, 230, 255}}};
constexpr std::array<Rgba, 4> kSkins{{{255, 220, 185, 255}, {232, 185, 145, 255}, {190, 135, 95, 255}, {130, 88, 60, 255}}};
constexpr std::array<Rgba, 5> kHair{{{60, 40, 30, 255}, {20, 20, 24, 255}, {200, 150, 70, 255}, {150, 70, 40, 255}, {120, 120, 130, 255}}};

template <std::size_t N>
Rgba pick(const std::array<Rgba, N>& from, int index) {
  // The remainder wraps the index into the array, so a palette may be shorter than the range of
  // indices: index 13 in the five hair colours picks entry 3.
  return from[static_cast<std::size_t>(index) % N];
}

// Points along a circle arc, angles in degrees clockwise from the right (art space, y down).
std::vector<Vec2> arc(Vec2 centre, float radius, float from, float to, int steps = 16) {
  std::vector<Vec2> points;
  // The loop includes both ends, so 16 steps give 17 points and the arc reaches `to` exactly.
  for (int i = 0; i <= steps; ++i) {
    const float degrees = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // With y down, 90 degrees is the lowest point of the circle and 270 the highest. That decides
    // whether an arc reads as a smile or a frown.
    points.push_back({centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)});
  }
  return points;
}

std::vector<Vec2> heart(Vec2 centre, float size) {
  std::vector<Vec2> points;
  for (int i = 0; i < 32; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 32.0f;
    // The curve's x runs from -16 to 16, so dividing by 32 makes the heart exactly `size` wide.
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve has y up, so it is subtracted here. Its tip is at y = -17: for size 20 it lands 17
    // * 20 / 32, about 10.6 units, below the centre.
    points.push_back({centre.x + x * size / 32, centre.y - y * size / 32});
  }
  return points;
}

void dot_eyes(Painter& p, float radius = 5) {
  p.fill_circle({34, 40}, radius, kInk);
  p.fill_circle({62, 40}, radius, kInk);
}

// From 25 to 155 degrees the arc passes through 90, so its middle is the lowest point, at y = 50 +
// 22 = 72.
void smile(Painter& p) { p.stroke_polyline(arc({48, 50}, 22, 25, 155), 5, kInk); }
// From 215 to 325 degrees the arc passes through 270, so its middle is the highest point, at y =
// 84 - 20 = 64. The centre sits below the mouth for that reason.
void frown(Painter& p) { p.stroke_polyline(arc({48, 84}, 20, 215, 325), 5, kInk); }

void open_mouth(Painter& p) {
  // Half a circle from right to left through the bottom: filled, it has a flat upper edge at y =
  // 56 and reaches down to y = 76.
  auto mouth = arc({48, 56}, 20, 0, 180);
  p.fill_polygon(mouth, kInk);
  p.fill_ellipse({48, 70}, {10, 5}, kPink);
}

// Draws eyes and mouth over a face disc that is already painted, in the 96-unit space whose middle
// is x = 48. Index 11 has no case of its own: it takes the default branch, as does an index
// outside 0 to 10.
void features(Painter& p, int index) {
  switch (index) {
    case 0: dot_eyes(p); smile(p); break;
    case 1:
      p.stroke_polyline(arc({34, 44}, 8, 200, 340), 4, kInk);
      p.stroke_polyline(arc({62, 44}, 8, 200, 340), 4, kInk);
      open_mouth(p);
      break;
    case 2:
      p.fill_circle({34, 40}, 5, kInk);
      p.line({55, 41}, {69, 41}, 4, kInk);
      smile(p);
      break;
    case 3: dot_eyes(p); frown(p); break;
    case 4:
      p.line({24, 28}, {42, 36}, 4, kInk);
      p.line({72, 28}, {54, 36}, 4, kInk);
      dot_eyes(p, 4.5f);
      frown(p);
      break;
    case 5:
      p.fill_ring({34, 38}, 8, 4, kInk);
      p.fill_ring({62, 38}, 8, 4, kInk);
      p.fill_ellipse({48, 68}, {8, 10}, kInk);
      break;
    case 6:
      p.fill_polygon(heart({34, 40}, 20), kRed);
      p.fill_polygon(heart({62, 40}, 20), kRed);
      smile(p);
      break;
    case 7:
      p.fill_rounded_rect({33, 40}, {24, 16}, 6, kInk);
      p.fill_rounded_rect({63, 40}, {24, 16}, 6, kInk);
      p.line({20, 38}, {76, 38}, 3, kInk);
      // The arc is lopsided: its right end, at 30 degrees, lies at y = 62, higher than its left
      // end at about y = 68, which makes a smirk.
      p.stroke_polyline(arc({52, 54}, 16, 30, 120), 4, kInk);
      break;
    case 8:
      dot_eyes(p);
      p.fill_ellipse({54, 72}, {9, 11}, kPink);
      smile(p);
      break;
    case 9: dot_eyes(p); p.line({32, 66}, {64, 66}, 5, kInk); break;
    case 10:
      dot_eyes(p);
      frown(p);
      p.fill_ellipse({30, 54}, {4, 7}, Rgba{80, 170, 240, 255});
      p.fill_ellipse({66, 54}, {4, 7}, Rgba{80, 170, 240, 255});
      break;
    default:
      dot_eyes(p);
      p.fill_ring({46, 66}, 7, 3.5f, kRed);
      p.fill_polygon(heart({72, 62}, 16), kRed);
      break;
  }
}

}  // namespace

SurfacePtr avatar(int index, float detail) {
  auto canvas = ArtCanvas::make({128, 128}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  // Stepping by one and a half makes the skin run in a different cycle from the other colours:
  // indices 0 to 7 pick skins 0, 1, 3, 0, 2, 3, 1, 2, and then the pattern repeats.
  const Rgba skin = pick(kSkins, index / 2 + index);
  const Rgba hair = pick(kHair, index);
  p.fill_rounded_rect({64, 64}, {128, 128}, 22, pick(kBackdrops, index));
  p.fill_circle({64, 64}, 58, pick(kBackdrops, index).lighter(0.25f));
  // An offset of 5, or 3 for the cap, among 11 colours can't land on the backdrop's own entry.
  // Index 7 has backdrop 7, shoulders 12 % 11 = 1 and cap 10.
  p.fill_ellipse({64, 126}, {46, 36}, pick(kBackdrops, index + 5).darker(0.15f));
  p.fill_rounded_rect({64, 92}, {18, 16}, 6, skin.darker(0.1f));
  // Hair or cap goes down before the head, so the skin circle covers its middle and leaves the
  // part around the face showing.
  switch (index % 3) {
    case 0: p.fill_ellipse({64, 46}, {30, 24}, hair); break;                  // short hair
    case 1: p.fill_rounded_rect({64, 58}, {66, 64}, 28, hair); break;          // long hair
    default: p.fill_rounded_rect({64, 38}, {62, 22}, 10, pick(kBackdrops, index + 3)); break;  // cap
  }
  p.fill_circle({64, 60}, 26, skin);
  // Short hair needs a second piece over the forehead, because the head has just covered the lower
  // part of the first.
  if (index % 3 == 0) p.fill_ellipse({64, 38}, {26, 10}, hair);
  p.fill_circle({55, 58}, 3.5f, kInk);
  p.fill_circle({73, 58}, 3.5f, kInk);
  p.stroke_polyline(arc({64, 64}, 11, 30, 150, 10), 3, kInk);
  return canvas->take();
}

SurfacePtr default_avatar(float detail) {
  auto canvas = ArtCanvas::make({128, 128}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_rounded_rect({64, 64}, {128, 128}, 22, Rgba{120, 132, 150, 255});
  p.fill_circle({64, 64}, 58, Rgba{150, 162, 180, 255});
  // Shoulders and head share one colour, so where they overlap they merge into a single
  // silhouette.
  p.fill_ellipse({64, 124}, {44, 36}, Rgba{226, 230, 236, 255});
  p.fill_circle({64, 54}, 25, Rgba{226, 230, 236, 255});
  return canvas->take();
}

SurfacePtr emoji(int index, float detail) {
  auto canvas = ArtCanvas::make({96, 96}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  // Index 4, the angry face, is the one with a reddish disc.
  const Rgba face = index == 4 ? Rgba{250, 120, 70, 255} : kFace;
  p.fill_circle({48, 48}, 46, kFaceEdge);
  // The face is 3 units smaller than the edge disc and sits 1 unit higher, so the rim is 2 units
  // thick at the top and 4 at the bottom, like a shadow.
  p.fill_circle({48, 47}, 43, face);
  // The highlight goes on before the features, so it can't wash out eyes or brows.
  p.fill_ellipse({36, 24}, {14, 7}, kWhite.with_alpha(90));
  features(p, index);
  return canvas->take();
}

}  // namespace sdl::art

/*
 * Paints each picture from plain shapes at the moment it is asked for. A function makes an
 * ArtCanvas of a fixed size, lays shapes on it from back to front and gives the surface away
 * through finish; a canvas that could not be made comes back as null. Coordinates are in units of
 * that fixed size, with y down and boxes given by centre and size, while detail goes only to the
 * canvas. The order of the fills matters throughout, since rims, shadows and outlines are larger
 * shapes left showing around later ones.
 */
#include "app/platform/sdl/IconArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "app/platform/sdl/ArtCanvas.h"

namespace sdl::art {
namespace {

constexpr Rgba kInk{40, 40, 48, 255};
constexpr Rgba kGold{250, 196, 40, 255};
constexpr Rgba kGoldDark{186, 122, 16, 255};

constexpr Rgba kPopupTop{52, 40, 120, 255};
constexpr Rgba kPopupBottom{30, 22, 78, 255};

// Accepts an empty canvas, which lets white and glow go without an early return. The canvas has
// given up its surface afterwards, so this comes last.
SurfacePtr finish(std::optional<ArtCanvas>& canvas) { return canvas ? canvas->take() : nullptr; }

// A 104 x 56 switch, knob to the right when on.
void paint_switch(Painter& p, bool on) {
  const Rgba track = on ? Rgba{52, 176, 72, 255} : Rgba{160, 160, 168, 255};
  // The rim is the same pill 3 units larger on each side (100 x 52 against 94 x 46). Each radius
  // is half its height, which makes the ends full half circles.
  p.fill_rounded_rect({52, 28}, {100, 52}, 26, track.darker(0.25f));
  p.fill_rounded_rect({52, 28}, {94, 46}, 23, track);
  // The two places mirror each other about the middle, 52. At 76 the knob spans 57 to 95 and stops
  // 4 units short of the track's end at 99.
  const Vec2 knob{on ? 76.0f : 28.0f, 28};
  p.fill_circle(knob + Vec2{0, 2}, 20, Rgba{0, 0, 0, 60});
  p.fill_circle(knob, 19, kWhite);
}

// The cast matters where char is signed: isalnum is undefined for negative values, which bytes
// above 127 would become.
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

SurfacePtr white(float detail) {
  auto canvas = ArtCanvas::make({8, 8}, detail);
  // A null rectangle fills the whole surface. With all bits set the pixel is opaque white in any
  // 32-bit channel order, so the colour needs no mapping.
  if (canvas) SDL_FillRect(canvas->surface.get(), nullptr, 0xFFFFFFFFu);
  return finish(canvas);
}

SurfacePtr button(float detail) {
  auto canvas = ArtCanvas::make({240, 84}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  // The dark base reaches down to 84 and the face only to 76, so 8 units of base show below it and
  // make the button look raised.
  p.fill_rounded_rect({120, 45}, {236, 78}, 24, Rgba{20, 90, 40, 255});
  p.fill_rounded_rect_gradient({120, 40}, {230, 72}, 22, Rgba{104, 214, 96, 255}, Rgba{38, 150, 58, 255});
  p.fill_rounded_rect({120, 20}, {200, 18}, 9, kWhite.with_alpha(60));
  return finish(canvas);
}

SurfacePtr panel(float detail) {
  auto canvas = ArtCanvas::make({480, 360}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_rounded_rect({240, 184}, {476, 352}, 30, Rgba{0, 0, 0, 90});
  p.fill_rounded_rect({240, 180}, {472, 352}, 28, Rgba{92, 52, 28, 255});
  p.fill_rounded_rect_gradient({240, 180}, {456, 336}, 22, Rgba{40, 64, 92, 255}, Rgba{24, 40, 64, 255});
  return finish(canvas);
}

SurfacePtr toggle(bool on, float detail) {
  auto canvas = ArtCanvas::make({104, 56}, detail);
  if (!canvas) return nullptr;
  paint_switch(canvas->paint, on);
  return finish(canvas);
}

SurfacePtr auto_toggle(FontSet& fonts, bool on, float detail) {
  auto canvas = ArtCanvas::make({104, 56}, detail);
  if (!canvas) return nullptr;
  paint_switch(canvas->paint, on);
  // The word sits on the side the knob has left: x 38 with the knob at 76, x 66 with the knob at
  // 28.
  canvas->text(fonts, "AUTO", {on ? 38.0f : 66.0f, 28}, 17, kWhite);
  return finish(canvas);
}

SurfacePtr popup(float detail) {
  auto canvas = ArtCanvas::make({480, 680}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_rounded_rect({240, 346}, {476, 664}, 34, Rgba{0, 0, 0, 100});
  p.fill_rounded_rect({240, 344}, {472, 664}, 32, Rgba{186, 122, 16, 255});
  p.fill_rounded_rect_gradient({240, 350}, {452, 636}, 26, kPopupTop, kPopupBottom);
  // The title band spans y 4 to 84 and the rim starts at 12, so the band has to come after the
  // board to overlap its top edge.
  p.fill_rounded_rect_gradient({240, 44}, {400, 80}, 26, kGold, kGoldDark);
  p.fill_rounded_rect({240, 30}, {340, 22}, 11, kWhite.with_alpha(70));
  return finish(canvas);
}

SurfacePtr star(float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (!canvas) return nullptr;
  canvas->paint.fill_polygon(star_points({32, 34}, 31, 13), kGoldDark);
  canvas->paint.fill_polygon(star_points({32, 34}, 26, 11), kGold);
  return finish(canvas);
}

SurfacePtr arrow(float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (!canvas) return nullptr;
  // Both lists start at the tail's upper corner and go round in the same order. The body is the
  // outline pulled inwards, 4 units along the shaft, so a corner moved in one list needs its
  // partner moved in the other.
  const std::array<Vec2, 7> outline{Vec2{4, 22}, Vec2{34, 22}, Vec2{34, 6}, Vec2{62, 32},
                                    Vec2{34, 58}, Vec2{34, 42}, Vec2{4, 42}};
  const std::array<Vec2, 7> body{Vec2{8, 26}, Vec2{38, 26}, Vec2{38, 15}, Vec2{56, 32},
                                 Vec2{38, 49}, Vec2{38, 38}, Vec2{8, 38}};
  canvas->paint.fill_polygon(outline, kInk);
  canvas->paint.fill_polygon(body, kWhite);
  return finish(canvas);
}

SurfacePtr crown(float detail) {
  auto canvas = ArtCanvas::make({80, 64}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  const std::array<Vec2, 7> outer{Vec2{6, 56}, Vec2{2, 14}, Vec2{24, 32}, Vec2{40, 4},
                                  Vec2{56, 32}, Vec2{78, 14}, Vec2{74, 56}};
  const std::array<Vec2, 7> inner{Vec2{10, 52}, Vec2{7, 22}, Vec2{25, 37}, Vec2{40, 12},
                                  Vec2{55, 37}, Vec2{73, 22}, Vec2{70, 52}};
  p.fill_polygon(outer, kGoldDark);
  p.fill_polygon(inner, kGold);
  // The band covers y 48 to 56, hiding the gold's lower edge at 52. The two side gems end at 48,
  // just where it begins.
  p.fill_rounded_rect({40, 52}, {64, 8}, 3, kGoldDark);
  p.fill_circle({40, 40}, 5, Rgba{210, 40, 60, 255});
  p.fill_circle({22, 44}, 4, Rgba{40, 120, 220, 255});
  p.fill_circle({58, 44}, 4, Rgba{40, 170, 80, 255});
  return finish(canvas);
}

SurfacePtr coin(float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_circle({32, 32}, 31, kGoldDark);
  // The face is 3 units smaller and 1 unit higher than the rim, which leaves 2 units of rim above
  // and 4 below, like a thick edge seen from above.
  p.fill_circle({32, 31}, 28, kGold);
  p.fill_ring({32, 31}, 23, 20, kGoldDark.with_alpha(160));
  p.fill_polygon(star_points({32, 32}, 14, 6), kGoldDark);
  p.fill_ellipse({22, 18}, {8, 4}, kWhite.with_alpha(110));
  return finish(canvas);
}

SurfacePtr badge(FontSet& fonts, int rank, float detail) {
  auto canvas = ArtCanvas::make({72, 92}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  static constexpr std::array<Rgba, 3> kMetal{{{250, 196, 40, 255}, {200, 204, 212, 255}, {205, 127, 62, 255}}};
  // The clamp keeps the index inside the table: rank 0 gets gold and rank 7 bronze. The number
  // written on the medal is still the rank as given.
  const Rgba metal = kMetal[static_cast<std::size_t>(std::clamp(rank, 1, 3) - 1)];
  const std::array<Vec2, 4> left{Vec2{14, 0}, Vec2{32, 0}, Vec2{40, 40}, Vec2{24, 44}};
  const std::array<Vec2, 4> right{Vec2{40, 0}, Vec2{58, 0}, Vec2{48, 44}, Vec2{32, 40}};
  // The ribbons reach down to y 44 and the medal starts at 28, so they are painted first and their
  // lower ends disappear behind it.
  p.fill_polygon(left, Rgba{200, 40, 50, 255});
  p.fill_polygon(right, Rgba{40, 90, 200, 255});
  p.fill_circle({36, 58}, 30, metal.darker(0.3f));
  p.fill_circle({36, 57}, 26, metal);
  p.fill_ring({36, 57}, 22, 19, metal.darker(0.2f));
  canvas->text(fonts, std::to_string(rank), {36, 57}, 28, metal.darker(0.55f));
  return finish(canvas);
}

SurfacePtr sparkle(Rgba color, float detail) {
  auto canvas = ArtCanvas::make({48, 48}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.glow({24, 24}, 24, color.with_alpha(160));
  // Tips 22 units from the centre alternate with waists only 4 units off on both axes, which gives
  // four thin rays.
  const std::array<Vec2, 8> rays{Vec2{24, 2}, Vec2{28, 20}, Vec2{46, 24}, Vec2{28, 28},
                                 Vec2{24, 46}, Vec2{20, 28}, Vec2{2, 24}, Vec2{20, 20}};
  p.fill_polygon(rays, color.lighter(0.35f));
  p.fill_circle({24, 24}, 5, kWhite);
  return finish(canvas);
}

SurfacePtr glow(float detail) {
  auto canvas = ArtCanvas::make({64, 64}, detail);
  if (canvas) canvas->paint.glow({32, 32}, 32, kWhite);
  return finish(canvas);
}

SurfacePtr placeholder(FontSet& fonts, std::string_view name, float detail) {
  auto canvas = ArtCanvas::make({96, 96}, detail);
  if (!canvas) return nullptr;
  Painter& p = canvas->paint;
  p.fill_rounded_rect({48, 48}, {96, 96}, 10, Rgba{255, 0, 255, 255});
  p.stroke_rounded_rect({48, 48}, {96, 96}, 10, 4, kInk);
  canvas->text(fonts, initials(name), {48, 48}, 40, kWhite);
  return finish(canvas);
}

std::string initials(std::string_view name) {
  std::string letters;
  bool word_start = true;
  for (char c : name) {
    // Anything but a letter or digit ends a word, and a run of such characters counts as one
    // break. A capital inside a word starts nothing: "Badges_1" gives "B1", but "iconClose" only
    // "I".
    if (!is_word_char(c)) {
      word_start = true;
      continue;
    }
    if (word_start) letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    word_start = false;
    if (letters.size() == 2) break;
  }
  // An empty name, or one of separators only, still gives the placeholder something to show.
  return letters.empty() ? "?" : letters;
}

}  // namespace sdl::art

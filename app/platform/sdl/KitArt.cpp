/*
 * Looks a picture up by name in a fixed table and paints it on request. Each row of kPictures
 * pairs a name with a canvas size and a paint function; kit_picture finds the row, and painted
 * makes the canvas, runs the function and hands over the surface. The paint functions keep no
 * state and draw in the units of their row's size, so a size and its function have to change
 * together.
 */
#include "app/platform/sdl/KitArt.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "app/platform/sdl/ArtCanvas.h"

namespace sdl::art {
namespace {

constexpr Rgba kGold{250, 196, 40, 255};
constexpr Rgba kGoldDark{186, 122, 16, 255};
constexpr float kIcon = 64;  // icons are square, drawn white on a transparent ground
constexpr float kStroke = 7;

using Paint = void (*)(Painter&);

// The canvas is made and checked only here, so a paint function can count on having one to draw
// on.
SurfacePtr painted(Vec2 size, float detail, Paint paint) {
  auto canvas = ArtCanvas::make(size, detail);
  if (!canvas) return nullptr;
  paint(canvas->paint);
  return canvas->take();
}

// Uses the same boxes and radii as button in IconArt.cpp, on the same 240 x 84 canvas, so the two
// faces match in shape and differ only in colour. A change to one shape needs the same change in
// the other.
void secondary_button(Painter& p) {
  p.fill_rounded_rect({120, 45}, {236, 78}, 24, Rgba{28, 40, 60, 255});
  p.fill_rounded_rect_gradient({120, 40}, {230, 72}, 22, Rgba{104, 122, 150, 255}, Rgba{66, 82, 108, 255});
  p.fill_rounded_rect({120, 20}, {200, 18}, 9, kWhite.with_alpha(40));
}

void round_button(Painter& p) {
  p.fill_circle({40, 42}, 38, Rgba{20, 60, 90, 255});
  p.fill_circle({40, 39}, 35, Rgba{44, 132, 196, 255});
  p.fill_ellipse({40, 22}, {22, 9}, kWhite.with_alpha(60));
}

void chosen_outline(Painter& p) { p.stroke_rounded_rect({125, 49}, {246, 94}, 28, 7, kGold); }

void toast_backing(Painter& p) { p.fill_rounded_rect({140, 22}, {276, 40}, 20, Rgba{16, 16, 24, 225}); }

void one_coin(Painter& p, Vec2 at) {
  // The dark ellipse 4 units lower stays visible under the gold one as the coin's edge.
  p.fill_ellipse(at + Vec2{0, 4}, {26, 12}, kGoldDark);
  p.fill_ellipse(at, {26, 12}, kGold);
  p.fill_ellipse(at, {18, 7}, kGoldDark.with_alpha(140));
}

void coins(Painter& p) {
  // The order is the stacking order: each stack is listed from the bottom up in steps of 10, so a
  // higher coin covers the one below. The last rests over the gap, x 46 being midway between 30
  // and 62.
  for (const Vec2 at : {Vec2{30, 66}, Vec2{30, 56}, Vec2{30, 46}, Vec2{62, 66}, Vec2{62, 56}, Vec2{46, 36}}) {
    one_coin(p, at);
  }
}

void close_icon(Painter& p) {
  p.line({14, 14}, {50, 50}, kStroke, kWhite);
  p.line({50, 14}, {14, 50}, kStroke, kWhite);
}

void back_icon(Painter& p) {
  const std::array<Vec2, 3> head{Vec2{34, 12}, Vec2{14, 32}, Vec2{34, 52}};
  p.stroke_polyline(head, kStroke, kWhite);
  p.line({16, 32}, {52, 32}, kStroke, kWhite);
}

void check_icon(Painter& p) {
  p.fill_circle({32, 32}, 30, Rgba{46, 170, 70, 255});
  p.fill_ring({32, 32}, 30, 26, kWhite);
  const std::array<Vec2, 3> tick{Vec2{18, 33}, Vec2{28, 43}, Vec2{47, 22}};
  p.stroke_polyline(tick, kStroke, kWhite);
}

void speaker(Painter& p) {
  const std::array<Vec2, 6> body{Vec2{8, 24}, Vec2{20, 24}, Vec2{34, 12}, Vec2{34, 52}, Vec2{20, 40}, Vec2{8, 40}};
  p.fill_polygon(body, kWhite);
}

// A sound wave: an arc right of the speaker.
void wave(Painter& p, float radius) {
  std::array<Vec2, 9> arc{};
  for (std::size_t i = 0; i < arc.size(); ++i) {
    // The nine points run from -0.95 to 0.95 radians, about 54 degrees to each side of straight
    // right. The 8 is the number of points less one, so it changes with the array. For radius 14
    // the middle point, i = 4, lies at (48, 32).
    const float angle = (static_cast<float>(i) / 8.0f - 0.5f) * 1.9f;
    arc[i] = Vec2{34 + radius * std::cos(angle), 32 + radius * std::sin(angle)};
  }
  p.stroke_polyline(arc, 4.5f, kWhite);
}

void sound_icon(Painter& p) {
  speaker(p);
  wave(p, 14);
  wave(p, 24);
}

void music_icon(Painter& p) {
  p.fill_ellipse({20, 48}, {10, 8}, kWhite);
  p.fill_ellipse({46, 42}, {10, 8}, kWhite);
  p.line({28, 48}, {28, 12}, 5, kWhite);
  p.line({54, 42}, {54, 6}, 5, kWhite);
  p.line({28, 12}, {54, 6}, 8, kWhite);
}

void vibration_icon(Painter& p) {
  p.fill_rounded_rect({32, 32}, {24, 44}, 5, kWhite);
  // The screen is painted in the blue of round_button's face, not cut out, so it looks like a hole
  // only on that colour. The lens ring of camera_icon works the same way.
  p.fill_rounded_rect({32, 32}, {16, 32}, 2, Rgba{44, 132, 196, 255});
  for (const float x : {8.0f, 56.0f}) p.line({x, 20}, {x, 44}, 4, kWhite);
}

void bell_icon(Painter& p) {
  p.fill_circle({32, 28}, 16, kWhite);
  p.fill_rounded_rect({32, 38}, {40, 16}, 4, kWhite);
  p.fill_circle({32, 52}, 6, kWhite);
}

void share_icon(Painter& p) {
  p.line({18, 32}, {46, 16}, 5, kWhite);
  p.line({18, 32}, {46, 48}, 5, kWhite);
  // The dots sit on the ends of the two lines and come after them, which hides the line ends.
  for (const Vec2 at : {Vec2{18, 32}, Vec2{46, 16}, Vec2{46, 48}}) p.fill_circle(at, 9, kWhite);
}

void camera_icon(Painter& p) {
  p.fill_rounded_rect({32, 36}, {52, 34}, 6, kWhite);
  p.fill_rounded_rect({32, 18}, {20, 8}, 2, kWhite);
  p.fill_circle({32, 36}, 11, Rgba{44, 132, 196, 255});
  p.fill_circle({32, 36}, 6, kWhite);
}

struct Entry {
  std::string_view name;
  Vec2 size;
  Paint paint;
};

// The count has to equal the number of rows. A larger one would still compile and add rows with an
// empty name and a null paint function, which a lookup of an empty name would then call.
constexpr std::array<Entry, 14> kPictures{{
    {"button_secondary", {240, 84}, &secondary_button},
    {"button_icon", {80, 80}, &round_button},
    {"outline_chosen", {250, 98}, &chosen_outline},
    {"toast", {280, 44}, &toast_backing},
    {"coins", {92, 80}, &coins},
    {"icon_close", {kIcon, kIcon}, &close_icon},
    {"icon_back", {kIcon, kIcon}, &back_icon},
    {"icon_check", {kIcon, kIcon}, &check_icon},
    {"icon_sound", {kIcon, kIcon}, &sound_icon},
    {"icon_music", {kIcon, kIcon}, &music_icon},
    {"icon_vibration", {kIcon, kIcon}, &vibration_icon},
    {"icon_bell", {kIcon, kIcon}, &bell_icon},
    {"icon_share", {kIcon, kIcon}, &share_icon},
    {"icon_camera", {kIcon, kIcon}, &camera_icon},
}};

}  // namespace

// Names match exactly, case included. Null can mean an unknown name or a canvas that could not be
// made, and the caller cannot tell which.
SurfacePtr kit_picture(std::string_view name, float detail) {
  for (const auto& entry : kPictures) {
    if (entry.name == name) return painted(entry.size, detail, entry.paint);
  }
  return nullptr;
}

}  // namespace sdl::art

#pragma once
// Shape routines for generated pictures: filled circles, rings, rounded rectangles, polygons and
// thick lines, drawn with smooth edges onto an RGBA surface. Coordinates are art units with y
// down from the top-left corner; one unit is `scale` pixels, so one drawing serves any detail.

#include <SDL.h>

#include <array>
#include <span>

#include "app/platform/engine/Math.h"
#include "app/platform/sdl/Rgba.h"

namespace sdl {

using engine::Vec2;

class Painter {
 public:
  // Paints on `surface`, which must be SDL_PIXELFORMAT_RGBA32 and outlive the painter.
  explicit Painter(SDL_Surface& surface, float scale = 1);

  // The surface's size in art units.
  float width() const { return static_cast<float>(surface_.w) / scale_; }
  float height() const { return static_cast<float>(surface_.h) / scale_; }

  void fill_circle(Vec2 centre, float radius, Rgba colour);
  void fill_ellipse(Vec2 centre, Vec2 radii, Rgba colour);
  // The band between two radii.
  void fill_ring(Vec2 centre, float outer, float inner, Rgba colour);
  // A rectangle with rounded corners, turned by `degrees` clockwise about its centre.
  void fill_rounded_rect(Vec2 centre, Vec2 size, float radius, Rgba colour, float degrees = 0);
  // The same, shaded from `top` to `bottom` over its height (not turned).
  void fill_rounded_rect_gradient(Vec2 centre, Vec2 size, float radius, Rgba top, Rgba bottom);
  // The outline band of a rounded rectangle, `thickness` wide inside its edge, turned like
  // fill_rounded_rect.
  void stroke_rounded_rect(Vec2 centre, Vec2 size, float radius, float thickness, Rgba colour, float degrees = 0);
  // Any simple polygon, convex or not (even-odd rule).
  void fill_polygon(std::span<const Vec2> points, Rgba colour);
  // A chain of thick segments with round joins and caps; overlaps are painted once.
  void stroke_polyline(std::span<const Vec2> points, float thickness, Rgba colour);
  void line(Vec2 from, Vec2 to, float thickness, Rgba colour);
  // A soft disc whose opacity falls from `colour` at the centre to nothing at `radius`.
  void glow(Vec2 centre, float radius, Rgba colour);
  // Blends `image` (any format) centred at `centre` at its own pixel size, its colours multiplied
  // by `tint` (white glyphs come out in the tint).
  void draw_image(SDL_Surface& image, Vec2 centre, Rgba tint);

 private:
  struct Box {
    float left, top, right, bottom;  // art units
  };
  // Paints every pixel of `box` by the signed distance `sdf` (art units, negative inside), with
  // the colour `shade` gives at each point.
  template <class Sdf, class Shade>
  void fill(Box box, const Sdf& sdf, const Shade& shade);
  void blend(int x, int y, Rgba colour, float coverage);

  SDL_Surface& surface_;
  float scale_;
};

// The five-pointed star around `centre` (first point up), as polygon corners.
std::array<Vec2, 10> star_points(Vec2 centre, float outer, float inner, float degrees = 0);

}  // namespace sdl

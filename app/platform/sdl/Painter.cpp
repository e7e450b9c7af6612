/*
 * Draws shapes by signed distance: each fill or stroke works out a bounding box, a function giving
 * the distance to the shape's edge (negative inside) and a colour function, and passes them to
 * fill. That visits the box's pixels, turns distance into coverage and hands each touched pixel to
 * blend, which composites it onto the surface. draw_image skips the distance step and sends its
 * pixels to blend directly. blend does not check its coordinates, so both routes clip to the
 * surface first.
 */
#include "app/platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/platform/sdl/SdlHandles.h"

namespace sdl {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 v) { return std::sqrt(dot(v, v)); }

// Distance to the segment a-b.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  // `t` is the nearest point's place along the segment, held to its ends. From (0,0) to (10,0),
  // the point (13,4) gives t = 1.3, held to 1, and a distance of 5. A segment of no length counts
  // as the point `a`.
  const Vec2 e = b - a;
  const Vec2 w = p - a;
  const float ee = dot(e, e);
  const float t = ee > 0 ? std::clamp(dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
  return length(w - e * t);
}

// `p` is relative to the rectangle's centre. The rectangle is shrunk by the radius, measured, and
// grown back, which rounds the corners. With half (10,5) and radius 2, the point (13,0) gives q =
// (5,-3) and 5 - 2 = 3, its distance from the edge at x = 10. The radius is cut to the shorter
// half side.
float rounded_rect_distance(Vec2 p, Vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const Vec2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance to a polygon, negative inside (even-odd rule).
float polygon_distance(Vec2 p, std::span<const Vec2> v) {
  // Holds the squared distance until the end, so one square root is enough. Reads v[0], so the
  // polygon must not be empty.
  float d = dot(p - v[0], p - v[0]);
  float sign = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const float ee = dot(e, e);
    const Vec2 b = w - e * (ee > 0 ? std::clamp(dot(w, e) / ee, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, dot(b, b));
    // Flips the sign for each edge that crosses the horizontal line through `p` on one side of it;
    // an odd number of flips means inside. One end of the height range counts and the other does
    // not, so a corner shared by two edges is not counted twice and level edges never flip.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Positive degrees turn clockwise on screen, as y is down: (1,0) by 90 becomes (0,1). The shapes
// pass -degrees to bring a pixel back into their unturned frame.
Vec2 rotate(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

// Pixel positions are divided by the scale, so zero or less falls back to 1.
Painter::Painter(SDL_Surface& surface, float scale) : surface_(surface), scale_(scale > 0 ? scale : 1) {}

template <class Sdf, class Shade>
void Painter::fill(Box box, const Sdf& sdf, const Shade& shade) {
  // One pixel of soft edge on each side; the box grows by it.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.left * scale_)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.top * scale_)) - 1);
  const int x1 = std::min(surface_.w, static_cast<int>(std::ceil(box.right * scale_)) + 1);
  const int y1 = std::min(surface_.h, static_cast<int>(std::ceil(box.bottom * scale_)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
      // Distance in pixels becomes coverage: a pixel centre on the edge gets 0.5, half a pixel
      // inside gets 1. At scale 2, a centre 0.1 units outside gets 0.5 - 0.2 = 0.3.
      const float coverage = std::clamp(0.5f - sdf(p) * scale_, 0.0f, 1.0f);
      if (coverage > 0) blend(x, y, shade(p), coverage);
    }
  }
}

// Source-over with colours not premultiplied by alpha, hence the division by out_a. Opaque red at
// coverage 0.5 on a clear pixel keeps red 255 and gets alpha 128. The pixel must lie on the
// surface.
void Painter::blend(int x, int y, Rgba colour, float coverage) {
  auto* row = static_cast<std::uint8_t*>(surface_.pixels) + static_cast<std::ptrdiff_t>(y) * surface_.pitch;
  std::uint8_t* px = row + static_cast<std::ptrdiff_t>(x) * 4;
  const float sa = static_cast<float>(colour.a) / 255.0f * coverage;
  // Also keeps out_a above zero for the division below.
  if (sa <= 0) return;
  const float da = static_cast<float>(px[3]) / 255.0f;
  const float out_a = sa + da * (1 - sa);
  auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return to_byte((static_cast<float>(s) * sa + static_cast<float>(d) * da * (1 - sa)) / out_a);
  };
  px[0] = channel(colour.r, px[0]);
  px[1] = channel(colour.g, px[1]);
  px[2] = channel(colour.b, px[2]);
  px[3] = to_byte(out_a * 255.0f);
}

void Painter::fill_circle(Vec2 centre, float radius, Rgba colour) {
  fill({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
       [&](Vec2 p) { return length(p - centre) - radius; }, [&](Vec2) { return colour; });
}

void Painter::fill_ellipse(Vec2 centre, Vec2 radii, Rgba colour) {
  if (radii.x <= 0 || radii.y <= 0) return;
  const float smaller = std::min(radii.x, radii.y);
  // Scaled circle distance: exact enough for the soft edge of these small shapes.
  fill({centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y},
       [&](Vec2 p) {
         const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
         // Exact along the shorter axis, too small along the longer: with radii 20 and 10, a point
         // 2 units past the long end counts as 1, so the edge is softer there.
         return (length(q) - 1) * smaller;
       },
       [&](Vec2) { return colour; });
}

void Painter::fill_ring(Vec2 centre, float outer, float inner, Rgba colour) {
  fill({centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer},
       [&](Vec2 p) {
         const float d = length(p - centre);
         // The larger value wins, so a point must satisfy both radii. With outer 10 and inner 6, d
         // = 8 gives -2 and d = 5 gives 1, in the hole.
         return std::max(d - outer, inner - d);
       },
       [&](Vec2) { return colour; });
}

void Painter::fill_rounded_rect(Vec2 centre, Vec2 size, float radius, Rgba colour, float degrees) {
  const Vec2 half = size * 0.5f;
  // Half the diagonal covers the rectangle at any angle: 25 for a size of 30 by 40.
  const float reach = length(half);
  fill({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
       [&](Vec2 p) { return rounded_rect_distance(rotate(p - centre, -degrees), half, radius); },
       [&](Vec2) { return colour; });
}

void Painter::fill_rounded_rect_gradient(Vec2 centre, Vec2 size, float radius, Rgba top, Rgba bottom) {
  const Vec2 half = size * 0.5f;
  fill({centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y},
       [&](Vec2 p) { return rounded_rect_distance(p - centre, half, radius); },
       [&](Vec2 p) {
         const float t = size.y > 0 ? std::clamp((p.y - (centre.y - half.y)) / size.y, 0.0f, 1.0f) : 0.0f;
         return top.mix(bottom, t);
       });
}

void Painter::stroke_rounded_rect(Vec2 centre, Vec2 size, float radius, float thickness, Rgba colour,
                                  float degrees) {
  const Vec2 half = size * 0.5f;
  const Vec2 inner_half{std::max(half.x - thickness, 0.0f), std::max(half.y - thickness, 0.0f)};
  const Vec2 reach = degrees == 0 ? half : Vec2{length(half), length(half)};
  fill({centre.x - reach.x, centre.y - reach.y, centre.x + reach.x, centre.y + reach.y},
       [&](Vec2 p) {
         const Vec2 q = rotate(p - centre, -degrees);
         // The outer shape minus the inner one: negating the inner distance makes its inside count
         // as outside. The inner radius shrinks by the thickness too, down to square corners.
         return std::max(rounded_rect_distance(q, half, radius),
                         -rounded_rect_distance(q, inner_half, std::max(radius - thickness, 0.0f)));
       },
       [&](Vec2) { return colour; });
}

void Painter::fill_polygon(std::span<const Vec2> points, Rgba colour) {
  if (points.size() < 3) return;
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Vec2 v : points) {
    box = {std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x), std::max(box.bottom, v.y)};
  }
  fill(box, [&](Vec2 p) { return polygon_distance(p, points); }, [&](Vec2) { return colour; });
}

void Painter::stroke_polyline(std::span<const Vec2> points, float thickness, Rgba colour) {
  if (points.empty()) return;
  const float half = thickness / 2;
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Vec2 v : points) {
    box = {std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x), std::max(box.bottom, v.y)};
  }
  // Distances are taken from the centre line, so the box needs half the thickness on each side.
  box = {box.left - half, box.top - half, box.right + half, box.bottom + half};
  fill(box,
       [&](Vec2 p) {
         // Starting from the first point makes a single point come out as a round dot.
         float d = length(p - points[0]);
         for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, segment_distance(p, points[i - 1], points[i]));
         return d - half;
       },
       [&](Vec2) { return colour; });
}

void Painter::line(Vec2 from, Vec2 to, float thickness, Rgba colour) {
  const std::array<Vec2, 2> points{from, to};
  stroke_polyline(points, thickness, colour);
}

void Painter::glow(Vec2 centre, float radius, Rgba colour) {
  if (radius <= 0) return;
  fill({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
       [&](Vec2 p) { return length(p - centre) - radius; },
       [&](Vec2 p) {
         // Squaring `t` makes the glow fade quickly: halfway out, an alpha of 220 is down to 55.
         const float t = std::clamp(1 - length(p - centre) / radius, 0.0f, 1.0f);
         return colour.with_alpha(to_byte(static_cast<float>(colour.a) * t * t));
       });
}

void Painter::draw_image(SDL_Surface& image, Vec2 centre, Rgba tint) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(&image, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return;
  // The centre is scaled to pixels but the image is not. At scale 2, a centre of 70 and a width of
  // 41 give 119.5, rounded to 120.
  const int left = static_cast<int>(std::lround(centre.x * scale_ - static_cast<float>(rgba->w) / 2));
  const int top = static_cast<int>(std::lround(centre.y * scale_ - static_cast<float>(rgba->h) / 2));
  for (int y = 0; y < rgba->h; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= surface_.h) continue;
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= surface_.w) continue;
      const std::uint8_t* s = row + static_cast<std::ptrdiff_t>(x) * 4;
      if (s[3] == 0) continue;
      // Tint alpha goes in as the colour's alpha and image alpha as coverage, so blend multiplies
      // the two.
      const Rgba colour{static_cast<std::uint8_t>(s[0] * tint.r / 255), static_cast<std::uint8_t>(s[1] * tint.g / 255),
                        static_cast<std::uint8_t>(s[2] * tint.b / 255), tint.a};
      blend(tx, ty, colour, static_cast<float>(s[3]) / 255.0f);
    }
  }
}

std::array<Vec2, 10> star_points(Vec2 centre, float outer, float inner, float degrees) {
  std::array<Vec2, 10> points{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Corners are 36 degrees apart, starting at -90, which is up; even ones lie on the outer
    // radius and odd ones on the inner.
    const float angle = (degrees + static_cast<float>(i) * 36.0f - 90.0f) * kDegrees;
    const float r = i % 2 == 0 ? outer : inner;
    points[i] = {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
  }
  return points;
}

}  // namespace sdl

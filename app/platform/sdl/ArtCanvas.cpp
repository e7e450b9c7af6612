/*
 * Sizes a picture in whole pixels from art units and writes text on it.
 */
#include "app/platform/sdl/ArtCanvas.h"

#include <cmath>

namespace sdl {

std::optional<ArtCanvas> ArtCanvas::make(Vec2 size, float detail) {
  SurfacePtr surface = make_rgba_surface(static_cast<int>(std::lround(size.x * detail)),
                                         static_cast<int>(std::lround(size.y * detail)));
  if (!surface) return std::nullopt;
  return ArtCanvas(std::move(surface), detail);
}

void ArtCanvas::text(FontSet& fonts, std::string_view words, Vec2 centre, float height, Rgba colour) {
  // Rendered at the final pixel height, 40 for a height of 20 at detail 2, and in white, leaving
  // the colour to draw_image().
  SurfacePtr glyphs = fonts.render(words, static_cast<int>(std::lround(height * detail_)), true, kWhite);
  if (glyphs) paint.draw_image(*glyphs, centre, colour);
}

}  // namespace sdl

/*
 * Sizes below 1 become 1, and the zero fill leaves the pixels fully transparent; a failed
 * allocation skips the fill.
 */
#include "app/platform/sdl/SdlHandles.h"

#include <algorithm>

namespace sdl {

SurfacePtr make_rgba_surface(int width, int height) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
  if (surface) SDL_FillRect(surface.get(), nullptr, 0);
  return surface;
}

}  // namespace sdl

#pragma once
// A fresh transparent picture with a painter on it: where every generated picture starts.

#include <optional>
#include <string_view>

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/Painter.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl {

struct ArtCanvas {
  SurfacePtr surface;
  Painter paint;

  // A picture of `size` art units at `detail` pixels per unit; empty when SDL has no memory.
  static std::optional<ArtCanvas> make(Vec2 size, float detail);

  // Writes `text` centred at `centre`, `height` art units tall, in `colour` (bold DejaVu).
  // Nothing is written when the font is missing.
  void text(FontSet& fonts, std::string_view text, Vec2 centre, float height, Rgba colour);

  // Hands the finished picture over.
  SurfacePtr take() { return std::move(surface); }

 private:
  ArtCanvas(SurfacePtr s, float detail) : surface(std::move(s)), paint(*surface, detail), detail_(detail) {}
  float detail_;
};

}  // namespace sdl

#pragma once
// Generic pictures: plain shapes, buttons and panels, icons, rank badges, effect sparkles and
// the placeholder for a name no picture answers to. Each comes back empty only when SDL has no
// memory for it.

#include <string_view>

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl::art {

// "white": a small white square, for tinted and stretched areas.
SurfacePtr white(float detail);
// "button": a green raised button.
SurfacePtr button(float detail);
// "panel": a dark popup panel with a wooden rim (white text reads on it).
SurfacePtr panel(float detail);
// "switch_on" / "switch_off": a sliding switch.
SurfacePtr toggle(bool on, float detail);
// "auto_toggle" (off), "auto_toggle_on", "auto_toggle_off": the seat's automatic-play switch,
// a switch with "AUTO" written beside its knob.
SurfacePtr auto_toggle(FontSet& fonts, bool on, float detail);
// "popup": the end-of-game popup, a dark board under a golden title band.
SurfacePtr popup(float detail);
// "star": a gold star.
SurfacePtr star(float detail);
// "arrow": an arrow pointing right.
SurfacePtr arrow(float detail);
// "crown": the winner's crown.
SurfacePtr crown(float detail);
// "coin": a gold coin.
SurfacePtr coin(float detail);
// "Badges_1" .. "Badges_3": a medal for rank 1 to 3 (gold, silver, bronze).
SurfacePtr badge(FontSet& fonts, int rank, float detail);
// An effect's sparkle: "particle_arrive" (gold), "particle_capture" (red-orange), "spark"
// (white), any other "particle_..." (white).
SurfacePtr sparkle(Rgba color, float detail);
// "glow": a soft white disc.
SurfacePtr glow(float detail);
// The magenta placeholder with the initials of `name`.
SurfacePtr placeholder(FontSet& fonts, std::string_view name, float detail);

// Up to two letters that stand for `name`: its first letter or digit and the first of the next
// word ("pawn_red" gives "PR", "unknown" gives "U").
std::string initials(std::string_view name);

}  // namespace sdl::art

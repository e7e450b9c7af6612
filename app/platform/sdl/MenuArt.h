#pragma once
// Pictures of the lobby's screens: the title banner, choice chips, text fields, list rows, the
// spin wheel with its needle and lamps, the search screen's seat slots, "VS" badge and coin
// box. Each comes back empty only when SDL has no memory for it.

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl::art {

// "banner": a wide red ribbon with a golden edge.
SurfacePtr banner(float detail);
// "toggle" / "toggle_off" and "toggle_on": a choice chip, dark while off and green while on,
// under its white caption.
SurfacePtr chip(bool on, float detail);
// "input": a dark text field with a light edge (the typed text is white).
SurfacePtr text_field(float detail);
// "row": a see-through dark strip behind one line of a list.
SurfacePtr list_row(float detail);
// "wheel": the spin wheel, eight coloured wedges around a golden hub.
SurfacePtr wheel(float detail);
// "needle": the red pointer above the wheel, pointing down.
SurfacePtr needle(float detail);
// "coin_burst": a golden flash ringed with coins.
SurfacePtr coin_burst(float detail);
// "dot_off" / "dot_on": a lamp around the wheel, dim or lit.
SurfacePtr lamp(bool lit, float detail);
// "vs": a round badge with "VS" written on it.
SurfacePtr versus(FontSet& fonts, float detail);
// "coin_box": an open chest full of coins.
SurfacePtr coin_box(float detail);
// "slot": the frame of a seat on the search screen.
SurfacePtr seat_slot(float detail);

}  // namespace sdl::art

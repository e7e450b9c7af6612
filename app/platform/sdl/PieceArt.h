#pragma once
// Pictures of the pieces on the table: pawns, yard spots, turn dials and frames, dice.
// Each comes back empty only when SDL has no memory for it. Pieces not yet dressed for a seat
// ("pawn", "pawnBg", "timer_circle", "TurnMark") are painted in kUndressed.

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"

namespace sdl::art {

inline constexpr Rgba kUndressed{170, 170, 180, 255};

// "pawn_{colour}": a round pawn seen from above.
SurfacePtr pawn(Rgba color, float detail);
// "pawnBg_{colour}": the yard spot a pawn waits on.
SurfacePtr yard_spot(Rgba color, float detail);
// "timer_circle_{colour}": a ring, drawn as the radial turn dial.
SurfacePtr timer_ring(Rgba color, float detail);
// "TurnMark_{colour}": the frame around the seat holding the turn.
SurfacePtr turn_frame(Rgba color, float detail);
// "Dice1" .. "Dice6": a die showing `value` pips (1 to 6).
SurfacePtr die_face(int value, float detail);
// "diceRoll": two tumbling dice.
SurfacePtr dice_roll(float detail);
// "Dice": the die waiting to be tapped, lit with a golden glow.
SurfacePtr die_waiting(float detail);
// "pawn_highlight": the golden ring around a pawn that may move.
SurfacePtr pawn_highlight(float detail);

}  // namespace sdl::art

#pragma once
// Paints a board picture from its plan: the board, the seats' yards, the track with its star
// squares, the home stretches and the centre's home triangles; and, apart, on clear pictures
// that lie over the board, the arrows of the arrow variant and the squares' outlines.

#include <span>

#include "app/platform/sdl/BoardPlan.h"
#include "app/platform/sdl/Rgba.h"
#include "app/platform/sdl/SdlHandles.h"
#include "common/Result.h"

namespace sdl {

// The board of `plan` with `colors[p]` for seat position p, at `detail` pixels per canvas unit.
// Refused with a message when the plan cannot be painted (seat count outside 2..8, a size that
// is not positive or too large, fewer colours than seats, a square's seat out of range).
ludo::Result<SurfacePtr> paint_board(const BoardPlan& plan, std::span<const Rgba> colors, float detail);

// Only the arrows of `plan`, on a transparent picture of the board's size; the same checks.
ludo::Result<SurfacePtr> paint_board_arrows(const BoardPlan& plan, std::span<const Rgba> colors, float detail);

// The line overlay: the outline of every square of the track and the home stretches, and the
// board's rim, on a transparent picture of the board's size. Refused like paint_board.
ludo::Result<SurfacePtr> paint_board_lines(const BoardPlan& plan, float detail);

}  // namespace sdl

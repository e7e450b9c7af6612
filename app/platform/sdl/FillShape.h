#pragma once
// The part of a picture a fill amount leaves showing, as an outline in picture coordinates
// (u to the right, v down, both 0..1) that fans out from its first point.

#include <vector>

#include "app/platform/engine/Math.h"
#include "app/platform/ui/Sprite.h"

namespace sdl {

// The whole picture for FillMethod::None or an amount of 1; nothing for an amount of 0.
// Radial360 sweeps clockwise from the top centre; Horizontal keeps the left part; Vertical the
// bottom part.
std::vector<engine::Vec2> fill_outline(ui::FillMethod method, float amount);

}  // namespace sdl

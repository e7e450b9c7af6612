#pragma once
// The seat colours by their `PlayerType` value (1 blue, 2 red, 3 green, 4 yellow, 5 purple,
// 6 orange) and by the lower-case names picture names carry ("pawn_red").

#include <optional>
#include <string_view>

#include "app/platform/sdl/Rgba.h"

namespace sdl {

inline constexpr int kSeatColorCount = 6;

// The value of a colour name; empty for any other text.
std::optional<int> seat_color_value(std::string_view name);
// The name of a value 1..6; empty for any other value.
std::string_view seat_color_name(int value);
// The paint of a value 1..6; grey for any other value.
Rgba seat_color_rgba(int value);
// The colour of seat position `position` on a board of `seats` seats dressed for the player's
// colour `own` at position 0: the colours follow in value order, through the first four on the
// four-seat board (the six when `own` is purple or orange) and through all six otherwise.
int seat_color_at(int own, int position, int seats);

}  // namespace sdl

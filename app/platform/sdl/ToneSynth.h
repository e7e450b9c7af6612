#pragma once
// The app's sounds made in code, for when no sound file is given: short tones, chirps and noise
// bursts, and two loops (the search ping and the menu tune).

#include <optional>
#include <string_view>
#include <vector>

namespace sdl {

// The clip `name` as mono samples in [-1, 1] at `rate` samples per second: "token_start",
// "token_walk", "star_path", "token_cut", "token_finish", "token_arrow" (the dice roll),
// "timer_warning", "search", "menu_music", "button". Empty for any other name or a rate outside
// 8000..192000.
std::optional<std::vector<float>> synthesize(std::string_view name, int rate);

}  // namespace sdl

#pragma once
// What changed in the window from one frame to the next, found from the two frames' draw
// commands: only those areas are drawn again, so a table on which one dial turns repaints the
// dial and not the board.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sdl {

// One draw command as the comparison sees it: a hash of everything it draws with, and the
// window pixels it can touch.
struct DrawnCommand {
  std::uint64_t hash = 0;
  SDL_Rect bounds{};
};

inline constexpr std::size_t kMaxDamageRegions = 12;

// The areas of `screen` to draw again when the frame `before` is followed by `after` (each in
// drawing order): the bounds of every command found in only one of the two, merged where they
// overlap; more than kMaxDamageRegions become the one area around them all. Empty when the frames draw alike. The whole
// screen when commands found in both changed their drawing order (what lies over what), or
// when the areas would cover most of it anyway.
std::vector<SDL_Rect> changed_regions(std::span<const DrawnCommand> before, std::span<const DrawnCommand> after,
                                      const SDL_Rect& screen);

}  // namespace sdl

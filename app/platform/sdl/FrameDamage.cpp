#include "app/platform/sdl/FrameDamage.h"

#include <deque>
#include <unordered_map>

namespace sdl {
namespace {

// Past this share of the screen one full repaint costs no more than the pieces.
constexpr double kFullShare = 0.6;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect bounding(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

// Adds `rect` to `regions`, merging every region it overlaps (and what the merge then overlaps).
void add_region(std::vector<SDL_Rect>& regions, SDL_Rect rect) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto it = regions.begin(); it != regions.end(); ++it) {
      if (SDL_HasIntersection(&*it, &rect) == SDL_TRUE) {
        rect = bounding(*it, rect);
        regions.erase(it);
        merged = true;
        break;
      }
    }
  }
  regions.push_back(rect);
}

}  // namespace

std::vector<SDL_Rect> changed_regions(std::span<const DrawnCommand> before, std::span<const DrawnCommand> after,
                                      const SDL_Rect& screen) {
  // Pair each command of `after` with the earliest unpaired alike command of `before`.
  std::unordered_map<std::uint64_t, std::deque<std::size_t>> waiting;
  for (std::size_t i = 0; i < before.size(); ++i) waiting[before[i].hash].push_back(i);
  std::vector<bool> kept(before.size(), false);
  std::vector<SDL_Rect> changed;
  bool reordered = false;
  std::size_t last_kept = 0;
  bool any_kept = false;
  for (const DrawnCommand& command : after) {
    auto found = waiting.find(command.hash);
    if (found == waiting.end() || found->second.empty()) {
      changed.push_back(command.bounds);
      continue;
    }
    const std::size_t old = found->second.front();
    found->second.pop_front();
    kept[old] = true;
    // Alike commands must keep their order, or what lies over what changed where nothing moved.
    if (any_kept && old < last_kept) reordered = true;
    last_kept = old;
    any_kept = true;
  }
  if (reordered) return {screen};
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!kept[i]) changed.push_back(before[i].bounds);
  }
  std::vector<SDL_Rect> regions;
  for (const SDL_Rect& rect : changed) {
    SDL_Rect visible;
    if (SDL_IntersectRect(&rect, &screen, &visible) == SDL_TRUE) add_region(regions, visible);
  }
  if (regions.size() > kMaxDamageRegions) {
    SDL_Rect all = regions.front();
    for (const SDL_Rect& r : regions) all = bounding(all, r);
    regions = {all};
  }
  long long covered = 0;
  for (const SDL_Rect& r : regions) covered += area(r);
  if (static_cast<double>(covered) > kFullShare * static_cast<double>(area(screen))) return {screen};
  return regions;
}

}  // namespace sdl

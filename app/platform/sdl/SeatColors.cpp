/*
 * Two tables in the same order, indexed by colour value minus one, give a seat colour's name and
 * paint, and seat_color_at walks the values as a ring.
 */
#include "app/platform/sdl/SeatColors.h"

#include <array>

namespace sdl {
namespace {

constexpr std::array<std::string_view, kSeatColorCount> kNames = {"blue", "red", "green", "yellow", "purple", "orange"};
constexpr std::array<Rgba, kSeatColorCount> kPaint = {{
    {33, 118, 222, 255},
    {219, 45, 52, 255},
    {46, 166, 74, 255},
    {247, 196, 25, 255},
    {142, 64, 196, 255},
    {247, 128, 24, 255},
}};

bool valid(int value) { return value >= 1 && value <= kSeatColorCount; }

}  // namespace

std::optional<int> seat_color_value(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string_view seat_color_name(int value) {
  return valid(value) ? kNames[static_cast<std::size_t>(value - 1)] : std::string_view{};
}

Rgba seat_color_rgba(int value) {
  return valid(value) ? kPaint[static_cast<std::size_t>(value - 1)] : Rgba{150, 150, 150, 255};
}

int seat_color_at(int own, int position, int seats) {
  if (!valid(own)) own = 1;
  const int cycle = seats <= 4 && own <= 4 ? 4 : kSeatColorCount;
  // The second modulo brings negative positions into range: own 3, position -1 and four seats give
  // step 3 and colour (2 + 3) % 4 + 1 = 2.
  const int step = ((position % cycle) + cycle) % cycle;
  return (own - 1 + step) % cycle + 1;
}

}  // namespace sdl

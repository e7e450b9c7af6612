#pragma once
// An 8-bit colour as pictures store it, with the few mixes the picture painters need.

#include <algorithm>
#include <cstdint>

#include "app/platform/engine/Math.h"

namespace sdl {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend bool operator==(const Rgba&, const Rgba&) = default;

  // `this` moved towards `other` by t in [0, 1] (alpha included).
  Rgba mix(Rgba other, float t) const {
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
      return static_cast<std::uint8_t>(std::clamp(static_cast<float>(from) + (static_cast<float>(to) - from) * t, 0.0f, 255.0f) + 0.5f);
    };
    return {channel(r, other.r), channel(g, other.g), channel(b, other.b), channel(a, other.a)};
  }
  Rgba lighter(float t) const { return mix({255, 255, 255, a}, t); }
  Rgba darker(float t) const { return mix({0, 0, 0, a}, t); }
  Rgba with_alpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

  // A canvas colour (components in [0, 1], clamped) as 8-bit channels.
  static Rgba from(const engine::Color& c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  }
};

inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

}  // namespace sdl

#include "app/platform/sdl/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

std::vector<engine::Vec2> whole() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

// Where the ray from the centre at `turn` (0..1 of a full turn clockwise from straight up)
// leaves the unit square.
engine::Vec2 edge_point(float turn) {
  const float angle = turn * 2 * std::numbers::pi_v<float>;
  const float dx = std::sin(angle);
  const float dy = -std::cos(angle);
  const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

std::vector<engine::Vec2> radial(float amount) {
  std::vector<engine::Vec2> outline{{0.5f, 0.5f}, {0.5f, 0}};
  // Corners in sweep order, each at the fraction of the turn where the sweep passes it.
  static constexpr std::pair<float, engine::Vec2> kCorners[] = {
      {0.125f, {1, 0}}, {0.375f, {1, 1}}, {0.625f, {0, 1}}, {0.875f, {0, 0}}};
  for (const auto& [at, corner] : kCorners) {
    if (at < amount) outline.push_back(corner);
  }
  outline.push_back(edge_point(amount));
  return outline;
}

}  // namespace

std::vector<engine::Vec2> fill_outline(ui::FillMethod method, float amount) {
  if (std::isnan(amount)) amount = 1;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (method == ui::FillMethod::None || amount >= 1) return whole();
  if (amount <= 0) return {};
  switch (method) {
    case ui::FillMethod::Radial360: return radial(amount);
    case ui::FillMethod::Horizontal: return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
    case ui::FillMethod::Vertical: return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
    case ui::FillMethod::None: break;
  }
  return whole();
}

}  // namespace sdl

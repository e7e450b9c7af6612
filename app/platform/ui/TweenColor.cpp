/*
 * Blends two colours at the tween's eased progress and writes the result to the node's Sprite and
 * Label. Both are looked up on each call, so one added midway is coloured too.
 */
#include "app/platform/ui/TweenColor.h"

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"

namespace ui {
namespace {

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
  // Alpha is blended like the other channels, so the tween can also fade.
  return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t), engine::lerp(a.a, b.a, t)};
}

}  // namespace

void TweenColor::apply(float eased) {
  const engine::Color color = mix(from, to, eased);
  if (auto* sprite = node().get_component<Sprite>()) sprite->color = color;
  if (auto* label = node().get_component<Label>()) label->color = color;
}

}  // namespace ui

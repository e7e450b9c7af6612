/*
 * Each tween blends from and to by the eased factor and writes the result to its own node.
 */
#include "app/platform/engine/Tweens.h"

#include "app/platform/engine/Node.h"

namespace engine {

void TweenPosition::apply(float eased) { node().set_position(lerp(from, to, eased)); }

void TweenScale::apply(float eased) { node().set_scale(lerp(from, to, eased)); }

void TweenAlpha::apply(float eased) { node().set_opacity(lerp(from, to, eased)); }

}  // namespace engine

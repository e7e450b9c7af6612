/*
 * Clamps the fill fraction, turning NaN away before std::clamp, which cannot order it.
 */
#include "app/platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Sprite::set_fill_amount(float amount) {
  if (std::isnan(amount)) return;
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace ui

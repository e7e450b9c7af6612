/*
 * Redraws the dots and the count label from the session's event counter on every update, keeping
 * no state of its own.
 */
#include "app/contest/AutoMovesDotsManager.h"

#include <fmt/format.h>

#include "app/contest/GameManager.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Label.h"

namespace contest {

void AutoMovesDotsManager::update(double) {
  const int left = GameManager::Instance()->eventCounter.autoMovesCount;
  // Dot k stays lit while left > 4 - k: with 3 left, Dot2 to Dot4 are lit and Dot0 and Dot1 are
  // out.
  for (int k = 0; k < kDots; ++k)
    if (engine::Node* dot = node().find(fmt::format("Dot{}", k))) dot->set_active(left > kDots - 1 - k);
  if (auto* label = node().get_component_in_children<ui::Label>()) label->text = fmt::format("Auto Moves Left: {}", left);
}

}  // namespace contest

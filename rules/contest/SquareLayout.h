#pragma once
// How several pawns on one square are drawn side by side: the drawing order (the local seat's
// pawns on top) and each one's offset and size.

#include <span>
#include <vector>

#include "rules/contest/GameState.h"

namespace rules::contest {

struct PawnSpot {
  PawnRef pawn;
  float dx = 0;     // canvas units to the right of the square's point
  float scale = 1;  // times the pawn's normal width and height
};

class SquareLayout {
 public:
  static constexpr float kRowWidth = 20;  // canvas units the pawns of one square spread over

  // The pawns of a square (first arrival first) in drawing order, bottom first: the other
  // seats' pawns, the last arrival of them first, then the local seat's pawns in arrival order.
  static std::vector<PawnRef> drawOrder(std::span<const PawnRef> onSquare, int localSeat);

  // The k-th of count pawns in drawing order: count pawns spread evenly over kRowWidth around
  // the square's point, smaller as more share it (one at the centre at full size).
  static PawnSpot spot(PawnRef pawn, int k, int count) {
    const float step = kRowWidth / static_cast<float>(count);
    const auto n = static_cast<float>(count);
    return {pawn, step * static_cast<float>(k) + step * 0.5f - step * 0.5f * n, 1.05f - 0.05f * n};
  }

  // Every pawn of the square with its spot, in drawing order.
  static std::vector<PawnSpot> lay(std::span<const PawnRef> onSquare, int localSeat);
};

}  // namespace rules::contest

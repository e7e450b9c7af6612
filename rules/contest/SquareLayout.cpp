/*
 * Builds the drawing order from the arrival order, then gives each pawn's index and the total to
 * spot for its offset and scale.
 */
#include "rules/contest/SquareLayout.h"

#include <deque>

namespace rules::contest {

std::vector<PawnRef> SquareLayout::drawOrder(std::span<const PawnRef> onSquare, int localSeat) {
  std::deque<PawnRef> order;
  for (const PawnRef pawn : onSquare) {
    // Pushing to the front reverses the others: with local seat 0, arrivals from seats 1, 0, 2 are
    // drawn 2, 1, 0.
    if (pawn.seat == localSeat)
      order.push_back(pawn);
    else
      order.push_front(pawn);
  }
  return {order.begin(), order.end()};
}

std::vector<PawnSpot> SquareLayout::lay(std::span<const PawnRef> onSquare, int localSeat) {
  const auto order = drawOrder(onSquare, localSeat);
  std::vector<PawnSpot> spots;
  const int count = static_cast<int>(order.size());
  for (int k = 0; k < count; ++k)
    spots.push_back(spot(order[static_cast<std::size_t>(k)], k, count));
  return spots;
}

}  // namespace rules::contest

/*
 * Lays out the pawns of one square: the rules layout gives each pawn an offset and a scale, and
 * the pawns that are not sliding are placed accordingly.
 */
#include "app/contest/LudoPathObjectController.h"

#include <vector>

#include "app/contest/LudoPawnController.h"
#include "app/platform/engine/Node.h"
#include "rules/contest/SquareLayout.h"

namespace contest {

void LudoPathObjectController::RepositionPawns(const rules::contest::GameState& state, int localSeat,
                                               const PawnOf& pawnOf) const {
  if (state.occupancy[id] == 0) return;
  const rules::contest::SquarePawns standing = state.pawnsOn(id);
  const std::vector<rules::contest::PawnRef> onSquare(standing.begin(), standing.end());
  // Depth rises in the order the layout returns the spots, so a later spot is given a greater
  // depth.
  int depth = 2;
  for (const rules::contest::PawnSpot& spot : rules::contest::SquareLayout::lay(onSquare, localSeat)) {
    LudoPawnController* pawn = pawnOf(spot.pawn);
    // Place stops the pawn's sequences, which would cut a slide short, so a busy pawn is passed
    // over and uses up no depth.
    if (pawn == nullptr || pawn->busy()) continue;
    pawn->Place({node().position().x + spot.dx, node().position().y}, spot.scale);
    pawn->node().set_depth(depth++);
  }
}

}  // namespace contest

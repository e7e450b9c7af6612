#pragma once
// One square of the contest board: whether it is protected, and how the pawns standing on it
// are laid side by side, the local seat's on top. Which pawns stand there is the rules state's.

#include <array>
#include <functional>

#include "app/platform/engine/Component.h"
#include "rules/contest/GameState.h"

namespace contest {

class LudoPawnController;

class LudoPathObjectController : public engine::Component {
 public:
  using PawnOf = std::function<LudoPawnController*(rules::contest::PawnRef)>;

  LudoPathObjectController(rules::contest::SquareId square, bool isProtected) : id(square), isProtectedPlace(isProtected) {}

  const rules::contest::SquareId id;
  const bool isProtectedPlace;

  // Lays the pawns the state puts here around the square's point, smaller as more share it;
  // pawns still sliding are left to finish.
  void RepositionPawns(const rules::contest::GameState& state, int localSeat, const PawnOf& pawnOf) const;
};

}  // namespace contest

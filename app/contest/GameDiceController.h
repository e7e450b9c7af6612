#pragma once
// A seat's dice: its face at rest, the rolling picture while a roll is shown, the arrow that
// points at it while the local player may roll, and the grey cover over a dice not in use.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace contest {

class GameDiceController : public engine::Component {
 public:
  explicit GameDiceController(bool mine) : isMyDice(mine) {}

  bool isMyDice;
  int steps = 0;

  // Uncovered; the local player's dice also shows its arrow and takes a tap.
  void EnableShot(bool localPlayer);
  void DisableShot();
  // The plate behind the dice, in its seat's colour.
  void SetBackground(engine::Color colour);
  // The rolling picture for a roll of a known value, then the face.
  void RollDiceStart(int value);
  void SetDiceValue();
  // The local player's tap.
  void RollDice();

  bool covered() const;
  bool arrowShown() const;

 protected:
  void awake() override;
};

}  // namespace contest

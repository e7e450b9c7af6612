#pragma once
// A seat's die: the idle die the player taps, the rolling animation and the result face. The
// value comes from the table's play when the animation ends: drawn by the rules (with their
// block of three) in a local game, the server's online.

#include <vector>

#include "app/platform/engine/Component.h"
#include "rules/socket/Rules.h"

namespace engine {
class Node;
}

namespace offlineplay {

class LudoRoundController;

class LudoDiceController : public engine::Component {
 public:
  engine::Node* diceInit = nullptr;
  engine::Node* diceRoll = nullptr;
  engine::Node* diceValue = nullptr;
  LudoRoundController* RoundController = nullptr;
  bool isTurn = false;
  bool isRolled = false;
  std::vector<int> diceHistory;  // the rolls of the current block of three, as they were shown

  // The current or last value shown, 1 to 6.
  int value() const { return value_; }

  void Dice_Roll();
  // The rolling animation has ended: the table's play rolls.
  void Dice_RandomValue();
  // The table's play rolled this die: the face shows the value.
  void ShowRoll(const rules::socket::RollEvents& events);
  void Dice_Init();
  void DiceValue_Disable();
  void OnEnable_DiceInit();
  void OnDisable_DiceInit();
  void Active_DiceInit_Click();
  void NoneActive_DiceInit_Click();

 protected:
  void awake() override;
  void update(double dt) override;

 private:
  // The idle die, or the result face at `faceOpacity`; never the rolling animation.
  void ShowFaces(bool idle, float faceOpacity);

  int value_ = 1;
};

}  // namespace offlineplay

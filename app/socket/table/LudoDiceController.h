#pragma once
// A seat's die: the idle die the player taps, the rolling animation and the result face. Local
// rolls are drawn by the rules (with their block of three); online the server's value is shown.

#include <vector>

#include "app/platform/engine/Component.h"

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
  int value = 1;
  std::vector<int> diceHistory;  // the rolls of the current block of three

  void Dice_Roll();
  void Dice_RandomValue();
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
};

}  // namespace offlineplay

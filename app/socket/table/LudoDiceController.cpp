#include "app/socket/table/LudoDiceController.h"

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/TableNames.h"

namespace offlineplay {

void LudoDiceController::awake() {
  RoundController = LudoRoundController::Find(app());
  diceInit = node().find(names::kDiceInit);
  diceRoll = node().find(names::kDiceRoll);
  diceValue = node().find(names::kDiceValue);
  OnDisable_DiceInit();
  Dice_Init();
  if (auto* tap = diceInit->get_component<ui::Button>()) tap->on_click.add(liveness(), [this] { Dice_Roll(); });
}

void LudoDiceController::Dice_Roll() {
  if (!isTurn || isRolled) return;
  if (diceRoll->active_self()) return;  // the clock asks every frame; only the first call rolls
  RoundController->PlaySound(RoundController->token_arrow);
  diceInit->set_active(false);
  diceRoll->set_active(true);
  RoundController->RollStarted(*this);
}

void LudoDiceController::Dice_RandomValue() { RoundController->RollEnded(*this); }

void LudoDiceController::ShowRoll(const rules::socket::RollEvents& events) {
  LudoRoundController& table = *RoundController;
  value_ = events.value;
  if (!is_online(table.mode())) {
    // A local die counts in its seat's block of three, which closes after every third roll.
    if (events.blockClosedOnSix) table.PlaySound(table.token_start);
    if (table.state().seat(events.seat).dice.rolls() == 0) {
      diceHistory.clear();
    } else {
      diceHistory.push_back(value_);
    }
  }
  if (auto* face = diceValue->get_component<ui::Sprite>()) face->picture = fmt::format("Dice{}", value_);
  diceValue->set_active(true);
  isRolled = true;
}

void LudoDiceController::Dice_Init() { ShowFaces(true, 1); }

void LudoDiceController::DiceValue_Disable() { ShowFaces(false, 0.5f); }

void LudoDiceController::ShowFaces(bool idle, float faceOpacity) {
  diceInit->set_active(idle);
  diceRoll->set_active(false);
  diceValue->set_opacity(faceOpacity);
  diceValue->set_active(!idle);
  isRolled = false;
}

void LudoDiceController::OnEnable_DiceInit() {
  diceInit->set_opacity(1);
  Dice_Init();
}

void LudoDiceController::OnDisable_DiceInit() { diceInit->set_opacity(0.5f); }

void LudoDiceController::Active_DiceInit_Click() {
  if (auto* tap = diceInit->get_component<ui::Button>()) tap->interactable = true;
}

void LudoDiceController::NoneActive_DiceInit_Click() {
  if (auto* tap = diceInit->get_component<ui::Button>()) tap->interactable = false;
}

void LudoDiceController::update(double) {
  if (!RoundController->is6p() || !diceRoll->active_self()) return;
  // On the big board the rolling die would draw over an open panel.
  const auto* panels = GameUIController::Find(app());
  if (auto* picture = diceRoll->get_component<ui::Sprite>()) picture->set_enabled(panels == nullptr || !panels->isOpenAnyPanel);
}

}  // namespace offlineplay

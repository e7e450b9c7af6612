#include "app/socket/table/LudoDiceController.h"

#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/table/GameUIController.h"
#include "app/socket/table/LudoPawnController.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"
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
  LudoRoundController& table = *RoundController;
  // Online, the player's own roll is announced; the others are replays of announced rolls.
  if (is_online(table.mode()) && table.TurnId == 0 && table.CurrentSeat()->DiceController == this)
    table.online->Roll_Event();
}

void LudoDiceController::Dice_RandomValue() {
  LudoRoundController& table = *RoundController;
  LudoPlayerController* seat = table.CurrentSeat();
  if (seat == nullptr) return;
  auto& block = table.state.seat(table.TurnId).dice;
  auto rolled = is_online(table.mode()) ? rules::socket::Rules::rollInPlace(table.state, value)
                                        : rules::socket::Rules::rollInPlace(table.state, app().random());
  if (!rolled) {
    app().log("roll refused: " + rolled.error());
    return;
  }
  value = rolled->value;
  if (!is_online(table.mode())) {
    const bool blockClosed = block.rolls() == 0;
    if (blockClosed && (value == 6 || rolled->tripleSixReplaced)) table.PlaySound(table.token_start);
    if (blockClosed) {
      diceHistory.clear();
    } else {
      diceHistory.push_back(value);
    }
  }
  table.MoveSteps = value;
  seat->MoveSteps = value;
  // A quick route may have grown for this roll.
  for (LudoPawnController* pawn : seat->PawnsMoved) pawn->Init_Paths();
  if (auto* face = diceValue->get_component<ui::Sprite>()) face->picture = fmt::format("Dice{}", value);
  diceValue->set_active(true);
  seat->CheckMove();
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

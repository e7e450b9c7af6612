/*
 * Draws one seat's dice and passes the local player's tap on to LudoGameController. What it shows
 * is held in the active flags of its child nodes, which covered and arrowShown read back. It
 * starts covered; EnableShot opens it for a turn and DisableShot closes it again. A roll is drawn
 * by RollDiceStart and then SetDiceValue, which paints the number the first one stored.
 */
#include "app/contest/GameDiceController.h"

#include <string>

#include "app/contest/GameGUIController.h"
#include "app/contest/LudoGameController.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Sprite.h"

namespace contest {
namespace {

void show(engine::Node& dice, const char* part, bool shown) {
  if (engine::Node* node = dice.find(part)) node->set_active(shown);
}

bool shown(const engine::Node& dice, const char* part) {
  const engine::Node* node = dice.find(part);
  return node != nullptr && node->active_self();
}

}  // namespace

void GameDiceController::awake() {
  if (auto* tap = node().get_component<ui::Button>()) {
    tap->interactable = false;
    tap->on_click.add(liveness(), [this] { RollDice(); });
  }
  DisableShot();
}

// The arrow, the tap and the sound need both localPlayer and isMyDice; for another seat's turn the
// dice is only uncovered.
void GameDiceController::EnableShot(bool localPlayer) {
  if (localPlayer && isMyDice)
    LudoGameController::Instance()->PlaySound(GameGUIController::kMyTurnSound);
  show(node(), "Cover", false);
  show(node(), "Arrow", localPlayer && isMyDice);
  if (auto* tap = node().get_component<ui::Button>()) tap->interactable = localPlayer && isMyDice;
}

void GameDiceController::DisableShot() {
  show(node(), "Cover", true);
  show(node(), "Arrow", false);
  if (auto* tap = node().get_component<ui::Button>()) tap->interactable = false;
}

void GameDiceController::SetBackground(engine::Color colour) {
  if (engine::Node* plate = node().find("Background"))
    if (auto* picture = plate->get_component<ui::Sprite>()) picture->color = colour;
}

void GameDiceController::RollDiceStart(int value) {
  steps = value;
  show(node(), "Face", false);
  show(node(), "Rolling", true);
}

// Relies on steps from RollDiceStart: a stored 5 selects the picture Dice5.
void GameDiceController::SetDiceValue() {
  show(node(), "Rolling", false);
  show(node(), "Face", true);
  if (engine::Node* face = node().find("Face"))
    if (auto* picture = face->get_component<ui::Sprite>()) picture->picture = "Dice" + std::to_string(steps);
}

// The tap is switched off before the roll is requested, so a second tap cannot request another
// until EnableShot allows it.
void GameDiceController::RollDice() {
  if (!isMyDice) return;
  show(node(), "Arrow", false);
  if (auto* tap = node().get_component<ui::Button>()) tap->interactable = false;
  (void)LudoGameController::Instance()->RollDice();
}

bool GameDiceController::covered() const { return shown(node(), "Cover"); }

bool GameDiceController::arrowShown() const { return shown(node(), "Arrow"); }

}  // namespace contest

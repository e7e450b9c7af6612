/*
 * Plays the local seat by clicking the table's own buttons: in each frame it taps the dice if
 * their arrow shows, then the movable pawn that is furthest along, and then ticks the app by 0.1
 * until the end window is active or the frames run out.
 */
#include "tests/support/ContestTaps.h"

#include <string>

#include "app/contest/GameGUIController.h"
#include "app/contest/LudoGameController.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"

namespace testing_support {
namespace {

void tap(engine::Node* node) {
  // Lookups may find nothing, so a null node or one without a button is passed over.
  if (node == nullptr) return;
  if (auto* button = node->get_component<ui::Button>()) button->click();
}

// The movable pawn of the local seat furthest along its route; -1 when none may move.
int most_advanced(const contest::LudoGameController& table, int seat) {
  int best = -1;
  for (int pawn = 0; pawn < rules::contest::kPawnsPerSeat; ++pawn) {
    // highlighted() holds one bit per pawn: the value 5 means that pawns 0 and 2 may move.
    if ((table.highlighted() >> pawn & 1) == 0) continue;
    // The strict comparison keeps the lower pawn number when positions are equal.
    if (best < 0 || table.Play().state().pawn({seat, pawn}).position > table.Play().state().pawn({seat, best}).position) best = pawn;
  }
  return best;
}

}  // namespace

bool play_contest_by_taps(engine::App& app, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    {
      engine::App::Scope scope(app);
      auto* gui = contest::GameGUIController::Instance();
      if (gui->FinishWindowActive) return true;
      const auto* table = contest::LudoGameController::Instance();
      engine::Node* slot = app.find_anywhere("SeatSlot0");
      engine::Node* dice = slot != nullptr ? slot->find("Dice") : nullptr;
      engine::Node* arrow = dice != nullptr ? dice->find("Arrow") : nullptr;
      if (arrow != nullptr && arrow->active_self()) tap(dice);
      if (const int pawn = most_advanced(*table, gui->myIndex); pawn >= 0)
        tap(app.find_anywhere("Seat" + std::to_string(gui->myIndex) + "Pawn" + std::to_string(pawn)));
    }
    app.tick(0.1);
  }
  // The last tick may have opened the window, so it is checked once more.
  engine::App::Scope scope(app);
  return contest::GameGUIController::Instance()->FinishWindowActive;
}

}  // namespace testing_support

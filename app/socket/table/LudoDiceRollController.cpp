#include "app/socket/table/LudoDiceRollController.h"

#include "app/platform/engine/Node.h"
#include "app/socket/table/LudoDiceController.h"

namespace offlineplay {

void LudoDiceRollController::on_enable() { start_sequence(Roll()); }

engine::Sequence LudoDiceRollController::Roll() {
  co_await engine::wait(rollSeconds);
  Finish_RollDice();
}

void LudoDiceRollController::Finish_RollDice() {
  node().set_active(false);
  if (auto* dice = node().parent()->get_component<LudoDiceController>()) dice->Dice_RandomValue();
}

}  // namespace offlineplay

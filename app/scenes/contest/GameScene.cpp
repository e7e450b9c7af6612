#include "app/scenes/contest/GameScene.h"

#include <fmt/format.h>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/UpdatePlayerTimer.h"
#include "app/platform/engine/App.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Sprite.h"

namespace scenes {

void build_game_scene(engine::App& app) {
  contest::GameManager::Of(app);
  auto& root = app.create_root("GameScene");
  for (int slot = 0; slot < rules::contest::kMaxSeats; ++slot) {
    auto& frame = root.add_child(fmt::format("SeatSlot{}", slot));
    auto& timer = frame.add_child("Timer");
    timer.add_component<ui::Sprite>("seat_clock").set_fill_amount(1);
    auto& tick = timer.add_component<ui::AudioSource>();
    tick.clip = "clock_tick";
    tick.loop = true;
    timer.add_component<contest::UpdatePlayerTimer>();
    timer.set_active(false);
    frame.add_child("Left").set_active(false);
  }
  auto& controllers = root.add_child("GameSpecific");
  controllers.add_component<contest::LudoGameController>();
  controllers.add_component<contest::GameGUIController>();
  root.add_child("GameFinishWindow").set_active(false);
}

}  // namespace scenes

/*
 * Plays one offline game on the socket line's table with all seats automatic, and reads the result
 * off the table. The menu scene is loaded first, the game's choices are written into the session
 * manager, and only then is the table scene loaded. Frames then run until the end popup, the turn
 * limit or the time bound.
 */
#include "app/TableGame.h"

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Toggle.h"
#include "app/scenes/socket/GameSceneoff.h"
#include "app/scenes/socket/MenuScene.h"
#include "app/scenes/Scenes.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/LudoPlayerController.h"
#include "app/socket/table/LudoRoundController.h"

namespace app {
namespace {

// A roll takes a few seconds of dial, die and walk; no turn comes near this.
constexpr double kSecondsPerTurnBound = 60;

}  // namespace

// Works at any moment of a game, finished or not. The frame count is not filled in, as the table
// does not supply it here; a caller that needs it adds it.
TableGameResult outcome_of(const offlineplay::LudoRoundController& table) {
  TableGameResult result;
  result.finished = table.GameEndPopup->active_self();
  result.ranking = table.Ranking;
  result.turns = table.state().turnCount;
  result.hash = table.state().hash();
  return result;
}

ludo::Result<TableGameResult> play_table_game(const TableGameConfig& config, const std::filesystem::path& folder) {
  if (config.seats < 2 || config.seats > 6) return ludo::Error{"a table has 2 to 6 seats"};
  if (!(config.frameSeconds > 0)) return ludo::Error{"a frame must last some time"};
  engine::App device({.data_folder = folder, .seed = config.seed}, headless::make_services());
  scenes::register_scenes(device);
  device.scenes().load_now(scenes::kMenuScene);
  device.tick(config.frameSeconds);
  // Dereferenced without a test, so this relies on the manager being there once the menu has
  // loaded.
  auto& session = *device.instances().get<offlineplay::GameManager>();
  session._Wifi = offlineplay::WIFI::offline;
  session._GameMode = config.variant;
  // The seat count is cast straight to the enum, so the enum's values must equal the numbers of
  // seats.
  session._GamePlayType = static_cast<offlineplay::GamePlayType>(config.seats);
  device.scenes().load_now(scenes::kGameSceneoff);
  device.tick(config.frameSeconds);
  engine::App::Scope scope(device);
  auto* table = offlineplay::LudoRoundController::Find(device);
  if (table == nullptr) return ludo::Error{"the table scene has no table"};
  for (int seat = 0; seat < table->playerCount; ++seat)
    table->PlayerControllers[static_cast<std::size_t>(seat)]->AutoModeToggle->set_is_on(true);

  // Stuck: the last roll allowed is played out and the next one is due.
  const auto out_of_turns = [&] {
    return table->state().turnCount >= config.maxTurns && table->state().phase == rules::socket::Phase::awaitingRoll;
  };
  // With 100 turns allowed this is 6000 virtual seconds, which ends the loop even if the turn
  // count stops rising.
  const double bound = kSecondsPerTurnBound * config.maxTurns;
  while (!table->GameEndPopup->active_self() && !out_of_turns() && device.clock().time() < bound) {
    device.tick(config.frameSeconds);
  }
  TableGameResult result = outcome_of(*table);
  // Taken from the device's clock, so the frame run for the menu is counted as well.
  result.frames = device.clock().frame();
  return result;
}

}  // namespace app

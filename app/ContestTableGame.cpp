/*
 * Plays one contest game from setup to result on a device made for that game alone. The bots-only
 * table is set up with the contest manager first, then the game scene is loaded and given one
 * frame, after which the controllers are looked up. Frames of fixed virtual length then run until
 * the finish window shows, the turns are used up or the time bound passes. An unfinished game is
 * still a successful result, with finished left false.
 */
#include "app/ContestTableGame.h"

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/contest/GameScene.h"

namespace app {
namespace {

// A roll takes a few seconds of delays, dice and walk; no turn comes near this.
constexpr double kSecondsPerTurnBound = 60;

}  // namespace

ludo::Result<TableGameResult> play_contest_game(const ContestGameConfig& config, const std::filesystem::path& folder) {
  if (config.seats != 2 && config.seats != rules::contest::kMaxSeats) return ludo::Error{"a contest table has 2 or 4 seats"};
  // Written as a negation so that a NaN frame time is refused along with zero and negative ones.
  if (!(config.frameSeconds > 0)) return ludo::Error{"a frame must last some time"};
  engine::App device({.data_folder = folder, .seed = config.seed}, headless::make_services());
  scenes::register_scenes(device);
  contest::GameManager::Of(device).SetUpBotsOnlyTable(config.variant, config.seats, config.seed);
  device.scenes().load_now(scenes::kGameScene);
  device.tick(config.frameSeconds);
  engine::App::Scope scope(device);
  auto* table = contest::LudoGameController::Instance();
  auto* gui = contest::GameGUIController::Instance();
  if (table == nullptr || gui == nullptr || !table->started()) return ludo::Error{"the table scene has no table"};
  // Stuck: the last roll allowed is played out and the next one is due.
  const auto out_of_turns = [&] {
    const auto& state = table->Play().state();
    return state.turnCount >= config.maxTurns && state.phase == rules::contest::Phase::awaitingRoll;
  };
  // A second way out, for a table that stops rolling: with 20000 turns the loop ends at 1,200,000
  // virtual seconds.
  const double bound = kSecondsPerTurnBound * config.maxTurns;
  while (!gui->FinishWindowActive && !out_of_turns() && device.clock().time() < bound) {
    device.tick(config.frameSeconds);
  }
  TableGameResult result;
  const rules::contest::GameState& state = table->Play().state();
  result.finished = gui->FinishWindowActive;
  result.ranking = state.finishing();
  result.turns = state.turnCount;
  result.hash = state.hash();
  result.frames = device.clock().frame();
  return result;
}

}  // namespace app

/*
 * Lays out the contest table from the session held by GameManager: it works out the seat count and
 * the local seat, builds the board, seat frames and panels, and adds the controllers last, once
 * those nodes exist.
 */
#include "app/scenes/contest/GameScene.h"

#include <algorithm>

#include "app/contest/GameGUIController.h"
#include "app/contest/GameManager.h"
#include "app/contest/LudoGameController.h"
#include "app/contest/rooms/TableRoom.h"
#include "app/platform/engine/App.h"
#include "app/platform/ui/AudioSource.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/contest/ContestBoardBuilder.h"
#include "app/scenes/contest/SeatFrameBuilder.h"
#include "app/scenes/contest/TablePanelsBuilder.h"
#include "app/scenes/shared/Canvas.h"

namespace scenes {

void build_game_scene(engine::App& app) {
  const contest::GameManager& session = contest::GameManager::Of(app);
  const auto& ids = session.opponentsIDs;
  // Empty ids mark unused seats, so the ids a, b and two empty strings give 2 seats.
  const auto seats = static_cast<int>(std::count_if(ids.begin(), ids.end(), [](const auto& id) { return !id.empty(); }));
  // The list is searched for the player's own id; its index becomes the seat shown at the bottom,
  // for instance 1 when UserID is b in a, b. An absent id falls back to seat 0.
  const auto mine = std::find(ids.begin(), ids.end(), session.UserID);
  const int localSeat = mine == ids.end() ? 0 : static_cast<int>(mine - ids.begin());

  auto& root = app.create_root(kGameScene);
  auto& background = root.add_child("Background").add_component<ui::Sprite>("white");
  background.size = {kCanvasWidth, kCanvasHeight};
  background.color = {0.1f, 0.12f, 0.2f, 1};
  build_contest_board(root, seats, localSeat, session.selectColor);
  build_seat_frames(root);
  build_contest_panels(root);
  auto& controllers = root.add_child("GameSpecific");
  controllers.add_component<ui::AudioSource>().channel = "contest_table";
  controllers.add_component<contest::LudoGameController>();
  controllers.add_component<contest::GameGUIController>();
  controllers.add_component<contest::TableRoom>();
}

}  // namespace scenes

/*
 * Assembles the table scene around one round controller. The session comes first, then a UI root
 * for the panels and a table node for the boards. The controller's set4p and set6p are filled by
 * the board builder, and its dice and ads pointers are set here.
 */
#include "app/scenes/socket/GameSceneoff.h"

#include "app/platform/engine/App.h"
#include "app/platform/ui/AudioSource.h"
#include "app/scenes/socket/TableBoardBuilder.h"
#include "app/scenes/socket/TablePanelsBuilder.h"
#include "app/socket/session/GameManager.h"
#include "app/socket/table/AdsScript.h"
#include "app/socket/table/LudoRoundController.h"
#include "app/socket/table/OnlineTableController.h"
#include "app/socket/table/TableNames.h"
#include "rules/socket/BoardLayout.h"

namespace scenes {

void build_game_scene_off(engine::App& app) {
  namespace names = offlineplay::names;
  offlineplay::GameManager::AddToScene(app);
  auto& root = app.create_root("UI Root");
  auto& camera = root.add_child("Camera");

  auto& tableNode = app.create_root(names::kTable);
  tableNode.add_component<ui::AudioSource>().channel = "table";
  auto& table = tableNode.add_component<offlineplay::LudoRoundController>();
  tableNode.add_component<offlineplay::OnlineTableController>();
  // The flag must agree with the layout: it picks the node names and the "4p" or "6p" pictures,
  // while the seats come from the layout.
  build_table_board(tableNode, rules::socket::BoardLayout::fourSeat(), false, table.set4p);
  build_table_board(tableNode, rules::socket::BoardLayout::sixSeat(), true, table.set6p);
  // Needs the six-seat board built above, which creates the node looked up here.
  auto& centralDice = tableNode.find(names::kBoardSet6)->add_child(names::kCentralDice);
  centralDice.add_child("Die");
  table.DiceController = &centralDice;

  build_table_panels(camera, table);
  table.adsmanager = &app.create_root(names::kAds).add_component<offlineplay::AdsScript>();
}

}  // namespace scenes

/*
 * Builds two screens run by one contest controller: the rank list with its day, week and month
 * tabs, and the tournaments. A tab's tap goes to the controller, and the tab's mark follows
 * whichever grid is active. The controllers are given functions that make a row, not finished
 * rows. Opening and closing the tournaments also goes through the contest controller, while the
 * tournament list has a controller of its own on the second screen.
 */
#include "app/platform/engine/Node.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Grid.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/ChoiceMark.h"
#include "app/scenes/shared/EmptyState.h"
#include "app/scenes/socket/menu/MenuPanels.h"
#include "app/scenes/socket/menu/MenuParts.h"
#include "app/scenes/socket/menu/MenuWidgets.h"
#include "app/socket/lobby/ContestManager.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RankItem.h"
#include "app/socket/lobby/SetTournamentTime.h"
#include "app/socket/lobby/TournamentList.h"

namespace scenes {
namespace {

// The three grids share one position, so no more than one should be active at a time. A cell is
// 640 by 80 and a row 620 by 72, which leaves gaps of 20 across and 8 down.
engine::Node& rank_grid(engine::Node& panel, const char* name) {
  auto& grid = panel.add_child(name);
  grid.set_position({0, 280});
  auto& layout = grid.add_component<ui::Grid>();
  layout.cell_size = {640, 80};
  add_empty_state(grid, panel, "No one is ranked here yet. Win a game to be the first!", {0, 0});
  return grid;
}

// Stores pointers to the row's parts in its RankItem, so they can be filled without a search by
// name. The texts start empty and the badge's sprite starts without a picture.
offlineplay::RankItem& rank_row(engine::Node& grid) {
  auto& row = grid.add_child("RankItem");
  row.add_component<ui::Sprite>("row").size = {620, 72};
  auto& item = row.add_component<offlineplay::RankItem>();
  item.rank = &add_label(row, "rank", "", {-270, 0}, 30);
  item.badge = &row.add_child("badge");
  item.badge->set_position({-200, 0});
  item.badge->add_component<ui::Sprite>().size = {56, 56};
  item.username = &add_label(row, "username", "", {-20, 0}, 30, {250, 60});
  item.points = &add_label(row, "points", "", {220, 0}, 30, {150, 60});
  return item;
}

// Children 0 name, 1 price, 2 prize caption, 3 seats, 4 join button, 5 time limit.
engine::Node& tournament_row(engine::Node& parent) {
  // The numbers above follow the order of the calls below, so a widget put between them would
  // shift the later ones. The Join button leaves here without a tap action.
  auto& row = parent.add_child("TournamentInfo");
  add_label(row, "Name", "", {-200, 20}, 30, {220, 40});
  add_label(row, "Price", "", {0, 20}, 30, {140, 40});
  add_label(row, "PriceCaption", "Entry", {0, -20}, 22, {140, 30});
  add_label(row, "Seats", "", {110, 20}, 30, {70, 40});
  add_button(row, "Join", "Join", {240, 0}, {120, 70});
  // The time controller sits on the label's own node, which therefore has to stay a separate child
  // of the row.
  add_label(row, "Time", "", {-200, -20}, 24, {220, 30}).node().add_component<offlineplay::SetTournamentTime>();
  return row;
}

}  // namespace

offlineplay::ContestManager& build_rank_panel(MenuParts& parts) {
  auto& panel = add_panel(parts, "ContestPanel", kTallPanel);
  auto& contest = panel.add_component<offlineplay::ContestManager>();
  contest.menuManager = &parts.menu;
  contest.Roommanager = &parts.lobby;
  parts.menu.ContestPanel = &panel;
  add_label(panel, "Title", "Rank list", {0, kTitleRow}, 48);
  contest.DailyGrid = &rank_grid(panel, "DailyGrid");
  contest.WeeklyGrid = &rank_grid(panel, "WeeklyGrid");
  contest.MonthlyGrid = &rank_grid(panel, "MonthlyGrid");
  // The daily list is left active, so it shows first and its tab is the one marked.
  contest.WeeklyGrid->set_active(false);
  contest.MonthlyGrid->set_active(false);
  // The function itself is handed over; it needs nothing but the grid to put the row in.
  contest.item = rank_row;
  // The tab whose list shows is the one marked.
  const auto tab = [&panel](const char* name, const char* caption, float x, engine::Node* grid, auto load) {
    // The tabs stand 210 apart and are 190 wide, which leaves 20 between neighbours.
    auto& button = add_action(panel, name, caption, {x, 395}, load, {190, 70});
    // The mark asks the grid for its state and keeps no choice of its own, so the two cannot
    // disagree once it is asked. The grid pointer is copied because the parameter ends with this
    // call.
    mark_choice(button.node(), [grid] { return grid->active_self(); });
  };
  tab("Daily", "Day", -210, contest.DailyGrid, [&contest] { contest.Daily(); });
  tab("Weekly", "Week", 0, contest.WeeklyGrid, [&contest] { contest.Weekly(); });
  tab("Monthly", "Month", 210, contest.MonthlyGrid, [&contest] { contest.Monthly(); });
  add_close(panel, kCloseCorner, [&contest] { contest.OnExit(); });

  // The tournaments are a screen of their own in the rank list's place, with one close control.
  auto& winners = add_panel(parts, "WinnerListPanel", kTallPanel);
  auto& list = winners.add_component<offlineplay::TournamentList>();
  list.Roommanager = &parts.lobby;
  add_label(winners, "Title", "Tournaments", {0, kTitleRow}, 48);
  constexpr const char* kNone = "No tournaments right now. Check back soon!";
  list.NoTournamentsPanel = &add_label(winners, "NoTournamentsPanel", kNone, {0, 0}, 30, {560, 120}, true).node();
  list.NoTournamentsPanel->set_active(false);
  list.TournamentContainer = &winners.add_child("TournamentContainer");
  list.TournamentInfoParent = &list.TournamentContainer->add_child("Rows");
  list.TournamentInfoParent->set_position({0, 380});
  // The rows have an empty note of their own, placed in the container; the separate
  // NoTournamentsPanel carries the same text and starts hidden.
  add_empty_state(*list.TournamentInfoParent, *list.TournamentContainer, kNone, {0, 0});
  list.TournamentInfo = tournament_row;
  // Closing goes to the contest controller, which also opens this screen and holds its node
  // through WinnerListPanel.
  add_close(winners, kCloseCorner, [&contest] { contest.Off_WinnerList(); });
  contest.WinnerListPanel = &winners;
  add_action(panel, "Tournaments", "Tournaments", {0, -460}, [&contest] { contest.On_WinnerList(); }, {300, 80});
  return contest;
}

}  // namespace scenes

/*
 * Shows the rank list for one period at a time. Choosing a tab shows its grid, empties it, records
 * the period in `type` and asks the room manager for the list. The answer comes back through
 * InitUI, which ranks the users and fills the grid that `type` names, so that field is what links
 * an answer to its tab.
 */
#include "app/socket/lobby/ContestManager.h"

#include <algorithm>

#include "app/platform/engine/Node.h"
#include "app/platform/ui/Grid.h"
#include "app/socket/lobby/MenuManager.h"
#include "app/socket/lobby/RankItem.h"
#include "app/socket/lobby/RoomManager.h"

namespace offlineplay {

std::vector<UserInfo> ContestManager::Ranked(std::vector<UserInfo> users) {
  // Players with points move to the front and only that part is sorted. Points of 0, 30, 50, 30
  // first become 30, 50, 30, 0 and then 50, 30, 30, 0, with the two 30s in their given order.
  const auto scorers = std::stable_partition(users.begin(), users.end(), [](const UserInfo& u) { return u.points > 0; });
  std::stable_sort(users.begin(), scorers, [](const UserInfo& a, const UserInfo& b) { return a.points > b.points; });
  return users;
}

// Reloads the tab that was left showing. Monthly is the fallback when neither of the other grids
// is set and active.
void ContestManager::on_enable() {
  if (DailyGrid != nullptr && DailyGrid->active_self()) return Daily();
  if (WeeklyGrid != nullptr && WeeklyGrid->active_self()) return Weekly();
  Monthly();
}

void ContestManager::Daily() { LoadTab(DailyGrid, "daily"); }
void ContestManager::Weekly() { LoadTab(WeeklyGrid, "week"); }
void ContestManager::Monthly() { LoadTab(MonthlyGrid, "month"); }

void ContestManager::LoadTab(engine::Node* grid, const char* rankType) {
  for (engine::Node* tab : {DailyGrid, WeeklyGrid, MonthlyGrid}) {
    if (tab != nullptr) tab->set_active(tab == grid);
  }
  if (grid != nullptr) {
    for (const auto& row : grid->children()) row->destroy();
  }
  // Set before the request goes out, because InitUI picks its grid by it.
  type = rankType;
  if (Roommanager != nullptr) Roommanager->Request_RankList(type);
}

engine::Node* ContestManager::GridOf(const std::string& rankType) const {
  if (rankType == "daily") return DailyGrid;
  if (rankType == "week") return WeeklyGrid;
  return MonthlyGrid;
}

void ContestManager::InitUI(const std::vector<protocol::socket::RankedUser>& users) {
  UserList.clear();
  UserList_ranked.clear();
  for (const auto& user : users) UserList.push_back({user.username, user.points, user.level, {}});
  UserList_ranked = Ranked(UserList);
  engine::Node* grid = GridOf(type);
  // Without a grid or a row maker the two lists are still up to date; only the rows are left out.
  if (grid == nullptr || !item) return;
  for (std::size_t r = 0; r < UserList_ranked.size(); ++r) {
    const auto& user = UserList_ranked[r];
    // The rank is the position plus one, so equal points still get different ranks: ties at r = 1
    // and r = 2 show as 2 and 3.
    item(*grid).Fill(static_cast<int>(r) + 1, user.name, user.points);
  }
  if (auto* layout = grid->get_component<ui::Grid>()) layout->reposition();
}

// The tournaments take the rank list's place and give it back when closed.
void ContestManager::On_WinnerList() {
  MenuManager::Show(WinnerListPanel);
  MenuManager::Hide(&node());
}

void ContestManager::Off_WinnerList() {
  MenuManager::Hide(WinnerListPanel);
  MenuManager::Show(&node());
}

void ContestManager::OnExit() {
  if (menuManager != nullptr) menuManager->CloseToHome(&node());
}

}  // namespace offlineplay

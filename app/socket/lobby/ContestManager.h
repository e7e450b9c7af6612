#pragma once
// The rank list by day, week and month: each tab asks the server and fills its grid, ordered by
// points (ties and players without points keep the server's order).

#include <functional>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/SessionTypes.h"
#include "protocol/socket/LobbyResults.h"

namespace engine {
class Node;
}

namespace offlineplay {

class MenuManager;
class RankItem;
class RoomManager;

class ContestManager : public engine::Component {
 public:
  MenuManager* menuManager = nullptr;
  RoomManager* Roommanager = nullptr;
  engine::Node* WinnerListPanel = nullptr;
  engine::Node* DailyGrid = nullptr;
  engine::Node* WeeklyGrid = nullptr;
  engine::Node* MonthlyGrid = nullptr;
  // Makes one row under the grid it is given (the row template of the scene).
  std::function<RankItem&(engine::Node& grid)> item;
  std::vector<UserInfo> UserList;
  std::vector<UserInfo> UserList_ranked;
  std::string type = "daily";

  void Daily();
  void Weekly();
  void Monthly();
  void InitUI(const std::vector<protocol::socket::RankedUser>& users);
  void On_WinnerList();
  void Off_WinnerList();
  // Closes the list and goes home 0.4 s later.
  void OnExit();

  // Highest points first; equal points in the given order; no points or fewer last, as given.
  static std::vector<UserInfo> Ranked(std::vector<UserInfo> users);

 protected:
  void on_enable() override;

 private:
  void LoadTab(engine::Node* grid, const char* rankType);
  engine::Node* GridOf(const std::string& rankType) const;
};

}  // namespace offlineplay

#pragma once
// The tournament list the server pushes: one row per tournament (name, price, seats, time limit
// and a join button), or the no-tournaments panel when there are none.

#include <functional>
#include <vector>

#include "app/platform/engine/Component.h"
#include "protocol/socket/LobbyResults.h"

namespace engine {
class Node;
}

namespace offlineplay {

class RoomManager;

class TournamentList : public engine::Component {
 public:
  static constexpr float kRowScale = 0.91114f;
  static constexpr float kRowStep = -175.92f;

  RoomManager* Roommanager = nullptr;
  engine::Node* NoTournamentsPanel = nullptr;
  engine::Node* TournamentContainer = nullptr;
  engine::Node* TournamentInfoParent = nullptr;
  // Makes a row from the template under the parent it is given: children 0 name, 1 price,
  // 3 seats, 4 join button, 5 time limit (with SetTournamentTime).
  std::function<engine::Node&(engine::Node& parent)> TournamentInfo;

  // Replaces every row; no rows shows the no-tournaments panel instead of the list.
  void Show(const std::vector<protocol::socket::Tournament>& rows);
};

}  // namespace offlineplay

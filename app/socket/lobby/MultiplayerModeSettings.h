#pragma once
// The game settings screen: variant, seat count, seat colours, player names and stake step,
// written into the table choice; its start control opens the table, the search, or a private room.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/socket/session/RoomStake.h"

namespace engine {
class Node;
}
namespace ui {
class Label;
}

namespace offlineplay {

class MenuManager;
class RoomManager;
struct TableChoice;

class MultiplayerModeSettings : public engine::Component {
 public:
  static constexpr int kSeats = 6;

  explicit MultiplayerModeSettings(TableChoice& table) : table_(table) {}

  MenuManager* menuManager = nullptr;
  RoomManager* Roommanager = nullptr;
  engine::Node* SearchPanel = nullptr;  // opened by the online start control
  std::vector<engine::Node*> GameModes;        // buttons in variant order
  std::vector<engine::Node*> NumberOfPlayers;  // buttons named "2" ... "6"
  engine::Node* PlayersNumber = nullptr;       // seat-count toggles as children 1 to 5
  std::vector<engine::Node*> SelectPlayer;     // six seat entries: child "Swatch", input "PlayerName"
  std::vector<engine::Node*> SelectPlayer2;    // the row whose names are used
  std::array<int, kSeats> players{1, 2, 3, 4, 5, 6};
  std::vector<std::string> playersName;
  std::vector<engine::Node*> offlinemodes;
  std::vector<engine::Node*> onlinemodes;
  std::vector<engine::Node*> vscomputermodes;
  std::vector<engine::Node*> privatemodes;
  ui::Label* stake_money = nullptr;
  ui::Label* win_money = nullptr;
  // The stake steps offered, as indices into the stake table, which gives each its stake and prize.
  std::vector<std::size_t> stakes;
  int playercount = 2;
  int count = 0;  // index into `stakes` of the chosen step

  void OnValueChange_GameMode(int index);
  void OnValueChange_NumberOfPlayers(int index);
  // Any colour entry turns every seat's colour one step.
  void OnValueChange_SelectedPlayer(int index);
  void InitColor();
  void Plus();
  void Minus();
  // The start button: a private room is created; any other mode opens the table.
  void OnStart();
  // The online start control: takes the shown stake, opens the search and looks for a room.
  void OnStartOnline();
  // Loads the table with the seats' names and colours.
  void OnStartGame();
  // Closes the screen and goes home 0.4 s later.
  void HidenPanel();

  // True when going from `before` to `after` seats changes between the four- and six-seat board.
  static bool CrossesBoard(int before, int after);
  // Each of the board's colours (the first four seats, or all six) moves one step on.
  static void TurnColours(std::array<int, kSeats>& colours, int seatCount);

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;

 private:
  void ShowSwatch(std::size_t seat);
  void ShowStake();
  void ArrangeForMode();
  // The offered step `count` points at; nothing when it points past the offered steps.
  std::optional<RoomStake> ChosenStake() const;
  // The chosen stake step into the table choice (the free step when none is offered).
  void TakeStake() const;

  TableChoice& table_;
};

}  // namespace offlineplay

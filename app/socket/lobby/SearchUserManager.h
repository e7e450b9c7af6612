#pragma once
// The search screen: the player's slot and one slot per opponent with a spinning picture reel,
// the 40 s count-down, the switch to computer opponents, and the coin pot before the table opens.

#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Math.h"

namespace engine {
class Node;
}
namespace ui {
class AudioSource;
class Label;
}  // namespace ui

namespace offlineplay {

struct DeviceSettings;
class MultiplayerModeSettings;
struct PlayerAccount;
class RoomManager;
struct TableChoice;

class SearchUserManager : public engine::Component {
 public:
  SearchUserManager(TableChoice& table, PlayerAccount& account, const DeviceSettings& settings)
      : table_(table), account_(account), settings_(settings) {}

  static constexpr double kSearchSeconds = 40;
  static constexpr double kStartDelay = 2.5;
  static constexpr int kCoins = 7;
  static constexpr double kCoinFlight = 1.5;
  static constexpr double kCoinGap = 0.1;

  MultiplayerModeSettings* MMS = nullptr;
  ui::Label* GameDetals = nullptr;
  ui::Label* Timer = nullptr;
  // One slot per seat (slot 0 is the player): children "username" (label) and "userphoto"
  // (picture with its loader).
  std::vector<engine::Node*> players;
  // One reel per opponent slot: a grid holding the template picture as its first child.
  std::vector<engine::Node*> avatar_List;
  engine::Node* VS = nullptr;
  engine::Node* CoinBox = nullptr;
  engine::Node* Coin = nullptr;  // hidden template
  ui::Label* WaitLabel = nullptr;
  double estimatedTime = kSearchSeconds;
  double roolTime = 4;
  bool searching = false;
  RoomManager* Roommanager = nullptr;
  engine::Node* JoinRoomPanel = nullptr;
  engine::Node* CreateRoomPanel = nullptr;
  ui::AudioSource* audiosource = nullptr;
  std::vector<std::string> randomNames;
  std::string strTime;
  int randBotSearch = 0;

  // `avatar` (a built-in picture) shows when there is no `photoURL`; with neither, the reel's face.
  void OnFindPlayer(int index, const std::string& name, const std::string& photoURL, const std::string& avatar);
  void OnLeavePlayer(int index);
  // A reel's scroll ended: while still searching it starts again from the top.
  void FinishSearch(engine::Node& ava);
  void Collect_Coins(engine::Node& ava, int index);
  // The back control, or nobody found: leaves the room and returns to the screen before.
  void Exit();
  // The room is complete (or computer opponents took over): the table opens shortly.
  void RoomComplete() { searching = true; }

  // `length` distinct integers drawn from [min, max); `length` is cut to max - min.
  std::vector<int> GetRandomInt(int length, int min, int max);
  static std::string pad(int n, int width);
  // Slot positions for a table of `seats` (slot 0 first).
  static const std::vector<engine::Vec2>& SlotPositions(int seats);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  int Seats() const;
  void FillReel(engine::Node& reel);
  void Scroll(engine::Node& reel);
  void StopReel(std::size_t reel);
  void SwitchToComputer();
  engine::Sequence ScrollSoon(engine::Node* reel);
  engine::Sequence SearchLoop();
  engine::Sequence StartGame();

  TableChoice& table_;
  PlayerAccount& account_;
  const DeviceSettings& settings_;
};

}  // namespace offlineplay

#pragma once
// The lobby's message hub, one per menu scene. It sends the lobby's requests, built from the
// player's account and the table choice at the moment of the call, and handles their results:
// the parts that touch those and the stored preferences here, the rest through the lobby
// screens. Its handlers live exactly as long as it does.

#include <array>
#include <boost/json/object.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Node.h"
#include "app/platform/services/SocketIo.h"
#include "app/socket/lobby/LobbyScreens.h"

namespace offlineplay {

struct PlayerAccount;
struct TableChoice;

class RoomManager : public engine::Component {
 public:
  static constexpr int kTournamentRows = 100;

  RoomManager(PlayerAccount& account, TableChoice& table) : account_(account), table_(table) {}

  services::SocketIo* socket = nullptr;
  LobbyScreens screens;
  engine::Node* internetPanel = nullptr;  // the no-network banner; unset: no banner
  // The other members of the room being searched, in the server's order.
  std::vector<std::string> players;
  std::vector<std::string> playerPhotos;
  // Per tournament row: time limit in seconds, entry price, winning amount, seats.
  std::array<int, kTournamentRows> timeValue{};
  std::array<int, kTournamentRows> roomPrice{};
  std::array<int, kTournamentRows> win_price{};
  std::array<int, kTournamentRows> play_num{};

  // Each sends its request at once and waits for nothing; while the connection is down the
  // request is lost (logged by the client).
  void Check_Match_Way();
  // The room title: "<name> has set a challenge" online; a fresh seven-digit private code
  // (kept as the table's private room code) for a private room; empty otherwise.
  void CreateRoom();
  void Join_Room();
  void RequestRoomInfo();
  void LeaveRoom();
  void UpdateUserInfo();
  void GetUserInfo(const std::string& username);
  void Request_RankList(const std::string& type);
  void Request_Spin();
  void Check_Referral_Code(const std::string& code);
  // Polled every few seconds, so it is not logged.
  void Check_Referral_Bounce();
  void AddGameHistory(int point);

  // A tournament row's join button: keeps the row's time limit when the points pay its price,
  // otherwise tells the player.
  void StartTournament(int i);
  // The store's theme buttons: the board theme to use.
  void BuyPyramid() { StoreTheme("pyra"); }
  void BuyAladdin() { StoreTheme("ala"); }
  void BuyWar() { StoreTheme("war"); }
  void BuyDefault() { StoreTheme("def"); }

  // A short toast on the device; nothing without an Android bridge.
  static void _ShowAndroidToastMessage(const std::string& message);

  // Stored preferences the room flow writes.
  static constexpr char kIsBotOn[] = "IsBotOn";
  static constexpr char kBotID[] = "BotID";
  static constexpr char kIsTournaments[] = "isTournaments";
  static constexpr char kTournamentTime[] = "TournamentTime";
  static constexpr char kCurrentTheme[] = "CurrentTheme";

 protected:
  void awake() override;
  void update(double dt) override;
  void on_destroy() override;

 private:
  using Handling = void (RoomManager::*)(const std::string& event, const boost::json::object& data);

  void OnCreateRoomResult(const std::string& event, const boost::json::object& data);
  void OnCheckRoomsResult(const std::string& event, const boost::json::object& data);
  void OnEnterRoomResult(const std::string& event, const boost::json::object& data);
  void OnUserListResult(const std::string& event, const boost::json::object& data);
  void OnLeaveRoomResult(const std::string& event, const boost::json::object& data);
  void OnUserInfoResult(const std::string& event, const boost::json::object& data);
  void OnUpdateUserInfoResult(const std::string& event, const boost::json::object& data);
  void OnRoomInfoResult(const std::string& event, const boost::json::object& data);
  void OnRankListResult(const std::string& event, const boost::json::object& data);
  void OnSpinResult(const std::string& event, const boost::json::object& data);
  void OnCheckReferralResult(const std::string& event, const boost::json::object& data);
  void OnReferralBounceResult(const std::string& event, const boost::json::object& data);
  void OnTournamentsResult(const std::string& event, const boost::json::object& data);
  void OnWithdrawalResult(const std::string& event, const boost::json::object& data);

  static const std::array<std::pair<const char*, Handling>, 14> kHandlers;

  void send(const char* event, boost::json::object data, bool logged = true);
  void log_received(const std::string& event, const boost::json::object& data);
  void log_dropped(const std::string& event, const std::string& error);
  void StoreTheme(const char* theme);
  void ShowNetworkBanner();
  engine::Sequence ShowFoundPlayers(std::vector<FoundPlayer> found);

  PlayerAccount& account_;
  TableChoice& table_;
  std::vector<std::pair<std::string, services::SocketIo::HandlerId>> registered_;
};

}  // namespace offlineplay

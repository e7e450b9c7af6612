#pragma once
// The contest line's link to the room service for the whole run: sign-in with the backend user
// id, public matches by mode, type and stake, private rooms, the wait for other players and the
// bots that fill free seats, the start of the game with one seat order on every device, and the
// way back after a lost connection. Only the room's master client adds bots and starts the game.

#include <memory>
#include <string>
#include <vector>

#include "app/contest/rooms/MemberProfiles.h"
#include "app/platform/engine/Component.h"
#include "app/platform/services/RoomService.h"

namespace contest {

class BotFilling;
class ControlAvatars;
class GameStart;
class GameManager;

class CloudManager : public engine::Component, public services::RoomListener {
 public:
  static constexpr int kPlayerTtlMs = 3'600'000;
  static constexpr int kEmptyRoomTtlMs = 300'000;
  static constexpr const char* kDefaultName = "Player";  // for players without a name
  static constexpr double kMenuTimeout = 300;
  static constexpr double kSearchTimeout = 60;

  static CloudManager* Instance();
  // The app's manager, made (kept across scenes) on first use over the app's room service; null
  // when the device has none.
  static CloudManager* Of(engine::App& app);

  std::string CloudPlayerId;
  std::string authToken;  // handed to the services only, never logged
  bool roomOwner = false;
  bool isInMaster = false;
  bool isInLobby = false;
  std::string roomname;
  bool rejoin = false;
  int _Maxplayers = 0;
  bool imReady = false;
  bool opponentReady = false;
  std::unique_ptr<MemberProfiles> profiles = std::make_unique<KnownProfiles>();

  services::RoomService& Rooms() const { return *rooms_; }

  void CloudLogin(const std::string& id, const std::string& token);
  // A public match on the session's mode, type and stake: a random room with that key, else a new one.
  void JoinRoomAndStartGame();
  void JoinRoomAndStartGamePrivate(int players);
  // A private room under a fresh eight-digit name (a taken name draws another).
  void CreatePrivateRoom();
  // The private room of a room code.
  void CreatePrivateRoomById(const std::string& roomName, int totalPlayers, double amount);
  void join();
  bool IsUserIDOnline(const std::string& userID, const std::string& userName);

  // The configuration screen's start: a public match after the balance check, or a private room.
  void startGame();
  void StartGame();
  // A seat of the match screen is taken, by a member or a bot.
  void PlayerJoined(int index, const std::string& id);
  // Leaves the room: the match is off (the match screen's cancel, leaving the table).
  void LeaveRoom();
  void DisconnectFromRoomService();
  void destroy();

  void on_connected() override;
  void on_joined_lobby() override;
  void on_left_lobby() override;
  void on_created_room() override;
  void on_joined_room() override;
  void on_join_failed(services::JoinKind kind, services::JoinError code, const std::string& message) override;
  void on_player_entered(const services::RoomPlayer& player) override;
  void on_player_left(const services::RoomPlayer& player) override;
  void on_master_switched(int newMaster) override;
  void on_event(int code, const boost::json::value& content, int sender) override;
  void on_room_properties_changed(const boost::json::object& changed) override;
  void on_friend_list(const std::vector<services::FriendInfo>& friends) override;
  void on_disconnected(services::DisconnectCause cause) override;

 protected:
  void awake() override;
  void on_destroy() override;
  void on_application_pause(bool paused) override;

 private:
  engine::Sequence WhenOnline(std::function<void()> then);
  engine::Sequence LoadMenuWhenOnline();
  // A new search: the shared seat lists anew and the seats the chosen type needs.
  void PrepareMatch();
  // A room of this size with the time-to-live values and fresh bot values.
  services::RoomOptions NewRoomOptions(int maxPlayers, std::vector<std::string> lobbyKeys);
  void CreateRandomRoom();
  void TakeSlot(const services::RoomPlayer& player);
  void FetchProfile(int slot, const std::string& id);
  void ReadRoomProperties();
  void switchUser();
  bool Master() const { return rooms_->is_master(); }
  GameManager& Session() const;
  ControlAvatars* Screen() const;
  BotFilling& Bots() const;
  GameStart& Start() const;

  services::RoomService* rooms_ = nullptr;
  bool createdHere_ = false;
};

}  // namespace contest

/*
 * Drives the player's connection, matchmaking and room membership through callbacks from the room
 * service. CloudLogin connects, and room requests wait in WhenOnline until both the master and
 * lobby flags are set. A joined room leads through TakeSlot and FetchProfile to PlayerJoined,
 * which counts the table and, on the master client, either waits for more players or starts the
 * game. Bots enter that same path at PlayerJoined. Most match state lives in the shared
 * GameManager session, so PrepareMatch must reset it before a new search, and LeaveRoom undoes the
 * room's flags afterwards.
 */
#include "app/contest/rooms/CloudManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/contest/GameManager.h"
#include "app/contest/rooms/BotFilling.h"
#include "app/contest/rooms/ChallengeChat.h"
#include "app/contest/rooms/ControlAvatars.h"
#include "app/contest/rooms/GameStart.h"
#include "app/contest/rooms/RoomEvents.h"
#include "app/contest/rooms/RoomProperties.h"
#include "app/contest/rooms/StartRecord.h"
#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace contest {
namespace {

constexpr const char* kMenuScene = "MenuScene";
constexpr const char* kLoginScene = "LoginScene";
constexpr double kLobbyPoll = 0.05;
constexpr double kMenuPoll = 0.1;
constexpr int kPrivateRoomSeats = 4;

}  // namespace

CloudManager* CloudManager::Instance() { return engine::App::current().instances().get<CloudManager>(); }

// Returns the live manager or builds one, and gives null when there is no room service, since
// awake uses that service unchecked. The helper components sit on the same node because Bots,
// Start and BotFilling::Cloud look them up there without a null check. The node is kept across
// scenes so that the connection survives the change from menu to table.
CloudManager* CloudManager::Of(engine::App& app) {
  if (auto* live = app.instances().get<CloudManager>()) return live;
  if (!app.services().rooms) return nullptr;
  engine::Node& root = app.create_root("CloudManager");
  root.keep_across_scenes();
  auto& manager = root.add_component<CloudManager>();
  root.add_component<BotFilling>();
  root.add_component<GameStart>();
  root.add_component<ChallengeChat>();
  app.instances().set(&manager);
  return &manager;
}

void CloudManager::awake() {
  app().instances().set(this);
  rooms_ = app().services().rooms.get();
  rooms_->add_listener(*this);
  // The menu timeout applies while no room is joined; on_joined_room switches to the search
  // timeout and LeaveRoom switches back.
  rooms_->set_background_timeout(kMenuTimeout);
  GameManager::Of(app()).roomOwner = false;
}

void CloudManager::on_application_pause(bool paused) { app().log(paused ? "Application pause" : "Application resume"); }

void CloudManager::on_destroy() {
  if (rooms_ != nullptr) rooms_->remove_listener(*this);
  app().instances().clear_if(this);
}

GameManager& CloudManager::Session() const { return GameManager::Of(app()); }

BotFilling& CloudManager::Bots() const { return *node().get_component<BotFilling>(); }

GameStart& CloudManager::Start() const { return *node().get_component<GameStart>(); }

ControlAvatars* CloudManager::Screen() const { return ControlAvatars::Find(app()); }

// Runs the action once the device is both on the master server and in the lobby, checking every
// 0.05 seconds. There is no time limit, so a request made while offline stays pending until the
// connection returns.
engine::Sequence CloudManager::WhenOnline(std::function<void()> then) {
  while (!(isInLobby && isInMaster)) co_await engine::wait(kLobbyPoll);
  then();
}

// Sign-in.

void CloudManager::CloudLogin(const std::string& id, const std::string& token) {
  // The id is kept here so that IsUserIDOnline can recognise the player's own id, and in the
  // session as the player's identity for the other screens.
  CloudPlayerId = id;
  authToken = token;
  GameManager& session = Session();
  session.UserID = id;
  session.eventCounter.SetID(id);
  app().log("Cloud login: " + id);
  rooms_->connect(id, token);
  if (ChallengeChat* chat = node().get_component<ChallengeChat>()) chat->connectToChat(id, token);
}

void CloudManager::on_connected() {
  isInMaster = true;
  app().log("Connected to master");
  // This callback also comes after a room has been left, when the menu may already be showing. The
  // sequence can start before join_lobby because it waits for the lobby flag itself.
  if (app().scenes().active() != kMenuScene) start_sequence(LoadMenuWhenOnline());
  rooms_->join_lobby();
  // An invitation answered inside a room resumes here, after leaving, and waits for the lobby like
  // other room requests.
  if (ChallengeChat* chat = node().get_component<ChallengeChat>(); chat != nullptr && chat->acceptAfterLeaving)
    start_sequence(WhenOnline([chat] { chat->ContinueAcceptance(); }));
}

engine::Sequence CloudManager::LoadMenuWhenOnline() {
  while (!(isInLobby && isInMaster)) co_await engine::wait(kMenuPoll);
  // The scene is checked again because the menu may have opened during the wait.
  if (app().scenes().active() != kMenuScene) app().scenes().load(kMenuScene);
}

void CloudManager::on_joined_lobby() { isInLobby = true; }

void CloudManager::on_left_lobby() {
  // Clearing both flags holds back WhenOnline requests until on_connected and on_joined_lobby have
  // both come again.
  isInLobby = false;
  isInMaster = false;
}

void CloudManager::on_friend_list(const std::vector<services::FriendInfo>& friends) {
  app().log(fmt::format("Friend list updated: {}", friends.size()));
}

void CloudManager::on_room_properties_changed(const boost::json::object& changed) {
  app().log(fmt::format("Room properties changed: {}", changed.size()));
}

bool CloudManager::IsUserIDOnline(const std::string& userID, const std::string& userName) {
  // The player's own id always counts as not online, even if the friend list contains it.
  if (userID == CloudPlayerId) return false;
  for (const services::FriendInfo& info : rooms_->friends())
    if (info.user_id == userID || info.user_id == userName) {
      app().log(fmt::format("{} online: {}", userID, info.online));
      return info.online;
    }
  return false;
}

// Matchmaking.

void CloudManager::PrepareMatch() {
  GameManager& session = Session();
  // The reset comes first and the seat count is then derived from the type: 2 for TwoPlayer and
  // comp, 4 for the others, private tables included.
  session.resetAllData();
  session.eventCounter.SetGameBegan(false);
  const bool two = session.type == MyGameType::TwoPlayer || session.type == MyGameType::comp;
  session.requiredPlayers = two ? 2 : 4;
  // A leftover true from an earlier match would make on_joined_room skip the players already
  // seated.
  createdHere_ = false;
}

void CloudManager::startGame() {
  GameManager& session = Session();
  PrepareMatch();
  app().log("########################## starting mmt");
  session.eventCounter.LogOut = false;
  ControlAvatars* screen = Screen();
  if (session.type != MyGameType::Private) {
    app().log("**********************RandomGame!");
    // A stake equal to the balance is allowed: 100 against 100 plays, 101 does not.
    if (session.payoutCoins > static_cast<double>(session.WholeBalance())) {
      if (screen != nullptr) screen->ShowLowBalance();
      return;
    }
    if (screen != nullptr) screen->reset();
    JoinRoomAndStartGame();
    return;
  }
  // A private match entered by room id only resets the screen here; the joining itself goes
  // through join.
  if (session.JoinedByID) {
    app().log("********************Joined by id!");
    if (screen != nullptr) screen->reset();
    return;
  }
  app().log("**********************Joined and created");
  if (screen != nullptr) screen->reset();
  CreatePrivateRoom();
}

void CloudManager::JoinRoomAndStartGame() {
  const GameManager& session = Session();
  // The key combines mode, type and stake, so that players meet only on equal terms. It is built
  // now and captured by value, so a session change during the wait does not alter the search.
  const std::string key = MatchKey(session.mode, session.type, session.payoutCoins);
  start_sequence(WhenOnline([this, key] { rooms_->join_random_room({{kMatchKey, key}}, 0); }));
}

void CloudManager::JoinRoomAndStartGamePrivate(int players) {
  _Maxplayers = players;
  const GameManager& session = Session();
  const std::string key = MatchKey(session.mode, session.type, session.payoutCoins);
  start_sequence(WhenOnline([this, key, players] { rooms_->join_random_room({{kMatchKey, key}}, players); }));
}

services::RoomOptions CloudManager::NewRoomOptions(int maxPlayers, std::vector<std::string> lobbyKeys) {
  services::RoomOptions options;
  options.max_players = maxPlayers;
  options.player_ttl_ms = kPlayerTtlMs;
  options.empty_room_ttl_ms = kEmptyRoomTtlMs;
  options.lobby_properties = std::move(lobbyKeys);
  // The creator draws the bot values once and stores them as a room property; the other devices
  // read the same values in ReadRoomProperties instead of drawing their own.
  options.properties[kBotValuesKey] = BotValues::Draw(Session().playerTime, app().random()).Write();
  return options;
}

// Reached from on_join_failed when the random search ends without a room. The new room carries the
// same match key that the search used, so the next player with equal terms can find it.
void CloudManager::CreateRandomRoom() {
  GameManager& session = Session();
  services::RoomOptions options = NewRoomOptions(session.requiredPlayers, {kMatchKey, kVisibleKey});
  options.properties[kMatchKey] = MatchKey(session.mode, session.type, session.payoutCoins);
  // The starting seat is stored with the room so that all devices agree on it; a table for 4 draws
  // from seats 0 to 3.
  options.properties[kFirstPlayerKey] = app().random().between(0, session.requiredPlayers - 1);
  app().log(fmt::format("*************************************Create Room: {} {} {}", ModeName(session.mode),
                        TypeName(session.type), StakeText(session.payoutCoins)));
  start_sequence(WhenOnline([this, options] { rooms_->create_room({}, options); }));
}

void CloudManager::CreatePrivateRoom() {
  GameManager& session = Session();
  // With this false, on_join_failed answers a failed creation by calling this method again, which
  // draws a new name.
  session.JoinedByID = false;
  std::string name;
  // The digits are collected as text, so leading zeros stay and the name is always eight
  // characters long, as in "00420017".
  for (int d = 0; d < 8; ++d) name.push_back(static_cast<char>('0' + app().random().between(0, 9)));
  session.privateRoomID = name;
  app().log("Private room name: " + name);
  services::RoomOptions options = NewRoomOptions(kPrivateRoomSeats, {kPrivateStakeKey});
  options.properties[kPrivateStakeKey] = session.payoutCoins;
  start_sequence(WhenOnline([this, name, options] { rooms_->create_room(name, options); }));
}

void CloudManager::CreatePrivateRoomById(const std::string& roomName, int totalPlayers, double amount) {
  GameManager& session = Session();
  // The name comes from the caller, so a failed creation must not be replaced by a room with a
  // drawn name; true here prevents that in on_join_failed.
  session.JoinedByID = true;
  session.payoutCoins = amount;
  session.privateRoomID = roomName;
  app().log("Private room name: " + roomName);
  app().log(fmt::format("Private room players: {}", totalPlayers));
  services::RoomOptions options = NewRoomOptions(totalPlayers, {kPrivateStakeKey});
  options.properties[kPrivateStakeKey] = amount;
  // The max keeps the range valid for a count of 0, which then gives between(0, 0) and so seat 0.
  options.properties[kFirstPlayerKey] = app().random().between(0, std::max(1, totalPlayers) - 1);
  start_sequence(WhenOnline([this, roomName, options] { rooms_->create_room(roomName, options); }));
}

void CloudManager::join() {
  // PrepareMatch leaves type and stake to the caller, who must have set them, and roomname, before
  // this call.
  PrepareMatch();
  rooms_->join_room(roomname);
}

void CloudManager::on_join_failed(services::JoinKind kind, services::JoinError /*code*/, const std::string& message) {
  GameManager& session = Session();
  // A failed random search is the normal way to a new table: nobody is waiting on these terms, so
  // this device opens the room.
  if (kind == services::JoinKind::random) {
    CreateRandomRoom();
    return;
  }
  if (kind == services::JoinKind::create) {
    app().log("Failed to create room");
    if (session.type == MyGameType::Private && !session.JoinedByID) CreatePrivateRoom();
    return;
  }
  if (kind == services::JoinKind::rejoin) return;
  app().log("Failed to join room");
  // In a public match, failing to join a particular room falls back to the random search; in a
  // private one the player sees the service's message.
  if (session.type != MyGameType::Private) {
    JoinRoomAndStartGame();
  } else if (ControlAvatars* screen = Screen()) {
    screen->ShowJoinFailed(message);
  }
}

void CloudManager::on_created_room() {
  // Tells on_joined_room that this device opened the room, so there are no earlier players to
  // seat.
  createdHere_ = true;
  roomOwner = true;
  GameManager& session = Session();
  session.roomOwner = true;
  session.currentPlayersCount = 1;
  session.RoomID = rooms_->room_name();
  if (ControlAvatars* screen = Screen()) screen->updateRoomID(session.RoomID);
  app().log("Room ID: " + session.RoomID);
}

void CloudManager::ReadRoomProperties() {
  GameManager& session = Session();
  const boost::json::object properties = rooms_->room_properties();
  // A missing or non-text entry leaves the session's bot delays as they were, while a missing
  // first player falls back to seat 0.
  if (const auto* bt = properties.if_contains(kBotValuesKey); bt != nullptr && bt->is_string()) {
    const BotValues values = BotValues::Read(std::string(bt->get_string()));
    session.botDelays = rules::contest::BotDelays(values.delays, session.playerTime);
  }
  const auto* fp = properties.if_contains(kFirstPlayerKey);
  session.firstPlayerInGame = fp != nullptr ? ReadNumber(*fp).value_or(0) : 0;
}

void CloudManager::on_joined_room() {
  GameManager& session = Session();
  app().log("OnJoinedRoom");
  // With the table already open this is a return to it, so the player count and opponent slots
  // must not be set up again.
  if (session.gameSceneStarted) {
    // Back in the table's room after a lost connection: the cache brings the table up to date.
    session.eventCounter.reconnected = true;
    app().log("Successful reconnected!");
    return;
  }
  ReadRoomProperties();
  const auto players = rooms_->players();
  app().log(fmt::format("Players in room {}", players.size()));
  app().log("Players in roomid " + rooms_->room_name());
  session.RoomID = rooms_->room_name();
  // Counts the local player; PlayerJoined adds one for each opponent or bot.
  session.currentPlayersCount = 1;
  rooms_->set_background_timeout(kSearchTimeout);
  // Alone in the room, the device starts the wait for bots; WaitForNewPlayer itself declines for
  // private rooms.
  if (players.size() == 1) {
    session.roomOwner = true;
    Bots().WaitForNewPlayer();
  } else if (static_cast<int>(players.size()) >= session.requiredPlayers) {
    rooms_->set_room_open(false);
    rooms_->set_room_visible(false);
  }
  if (createdHere_) return;
  if (ControlAvatars* screen = Screen()) screen->HideBackButton();
  for (const services::RoomPlayer& player : players)
    if (player.actor != rooms_->local_actor()) TakeSlot(player);
}

void CloudManager::TakeSlot(const services::RoomPlayer& player) {
  GameManager& session = Session();
  auto& ids = session.opponentsIDs;
  // Three slots cover the opponents of a four-seat table; a shorter list is rebuilt before it is
  // indexed.
  if (ids.size() < 3) session.ResetOpponentSlots();
  // The first empty id marks the free slot: with "a" in slot 0 and the rest empty, the player gets
  // slot 1. When none is empty, slot 0 is used.
  const auto free = std::find(ids.begin(), ids.end(), std::string{});
  const int slot = free == ids.end() ? 0 : static_cast<int>(free - ids.begin());
  const auto k = static_cast<std::size_t>(slot);
  // The slot is claimed before the profile request, so a player arriving meanwhile gets another
  // one and PlayerJoined later finds the id.
  ids[k] = player.user_id;
  session.opponentsActorIds[k] = std::to_string(player.actor);
  session.index = slot;
  session.newplayer = player.user_id;
  app().log(fmt::format("On Joined ROom :::: {} {}", player.user_id, player.actor));
  FetchProfile(slot, player.user_id);
}

void CloudManager::FetchProfile(int slot, const std::string& id) {
  const auto alive = liveness();
  profiles->Fetch(id, [this, alive, slot, id](const MemberProfile* profile, const std::string& error) {
    // The answer can arrive after the manager is gone.
    if (alive.expired()) return;
    GameManager& session = Session();
    const auto k = static_cast<std::size_t>(slot);
    // A failed download only leaves the name and avatar unset. PlayerJoined still runs below,
    // because otherwise the table would never reach its full count.
    if (profile == nullptr) {
      app().log("Error downloading: " + error);
    } else {
      app().log(fmt::format("Profile of {}: {}", id, profile->name));
      session.opponentsNames[k] = profile->name.empty() ? kDefaultName : profile->name;
      session.opponentsAvatarsIndex[k] = profile->avatar;
      session.opponentsAvatars[k] = "avatar_" + profile->avatar;
    }
    PlayerJoined(slot, id);
  });
}

void CloudManager::on_player_entered(const services::RoomPlayer& player) {
  if (app().scenes().active() != kMenuScene) return;
  GameManager& session = Session();
  // The wait stops while the newcomer's profile loads; PlayerJoined starts it afresh if seats are
  // still free.
  Bots().CancelBotTimer();
  const auto players = rooms_->players();
  app().log("New player joined " + player.user_id);
  app().log(fmt::format("Players Count: {}", players.size()));
  if (static_cast<int>(players.size()) >= session.requiredPlayers) rooms_->set_room_open(false);
  TakeSlot(player);
}

void CloudManager::on_player_left(const services::RoomPlayer& player) {
  app().log("Player left room: " + player.user_id);
}

void CloudManager::on_master_switched(int newMaster) {
  // The table's clock duty for silent seats goes with the master client.
  app().log(fmt::format("Master client switched to {}", newMaster));
  Session().roomOwner = Master();
}

void CloudManager::PlayerJoined(int index, const std::string& id) {
  GameManager& session = Session();
  app().log("began counter");
  app().log("PLAYJOINED");
  ++session.currentPlayersCount;
  if (ControlAvatars* screen = Screen()) screen->PlayerJoined(index, id);
  if (std::find(session.opponentsIDs.begin(), session.opponentsIDs.end(), id) == session.opponentsIDs.end()) return;
  app().log(fmt::format("Current players count: {}", session.currentPlayersCount));
  // Only the master client starts the match, and the began flag keeps a later arrival from
  // starting it twice.
  if (!Master() || session.eventCounter.hasGameBegan()) return;
  // At a table for 4 the count goes from 1 to 4 over three calls, and the third one starts the
  // game.
  if (session.currentPlayersCount < session.requiredPlayers) {
    Bots().WaitForNewPlayer();
    return;
  }
  if (ControlAvatars* screen = Screen()) screen->HideLongWait();
  StartGame();
  session.eventCounter.SetGameBegan(true);
}

void CloudManager::StartGame() { Start().StartGame(); }

void CloudManager::on_event(int eventCode, const boost::json::value& content, int sender) {
  GameManager& session = Session();
  switch (eventCode) {
    case code(EnumRoomEvent::BeginPrivateGame):
    case code(EnumRoomEvent::StartGame): {
      app().log(fmt::format("Cloud event {}", eventCode));
      // The properties are read before the table opens, so that the first player and bot delays in
      // the session are those of the room.
      ReadRoomProperties();
      Start().OpenTable(StartRecord::Decode(content));
      return;
    }
    case code(EnumRoomEvent::StartWithBots):
      app().log(fmt::format("Cloud event {}", eventCode));
      // Null content is the notice to close the room; a text such as "7;1;Priya" describes a
      // single bot and is passed over here, as are the device's own events.
      if (sender == rooms_->local_actor() || !content.is_null()) return;
      rooms_->set_room_open(false);
      if (!Master()) Bots().LoadBots();
      return;
    case code(EnumRoomEvent::ReadyToPlay):
      app().log(fmt::format("Cloud event {}", eventCode));
      ++session.readyPlayersCount;
      return;
    default:
      return;
  }
}

// Leaving and connection loss.

void CloudManager::LeaveRoom() {
  // A pending wait would otherwise bring bots to a room this device has left.
  Bots().CancelBotTimer();
  Start().CancelStart();
  createdHere_ = false;
  roomOwner = false;
  imReady = false;
  opponentReady = false;
  GameManager& session = Session();
  session.roomOwner = false;
  session.eventCounter.SetGameBegan(false);
  rooms_->leave_room();
  rooms_->set_background_timeout(kMenuTimeout);
}

void CloudManager::on_disconnected(services::DisconnectCause cause) {
  // The flags are cleared whatever the cause, so queued requests wait for the next connection.
  // Recovery is then tried in order: rejoining the room, a plain reconnect, and last switchUser. A
  // disconnect the client asked for, or one after a logout, goes no further.
  isInMaster = false;
  isInLobby = false;
  if (cause == services::DisconnectCause::client_request) return;
  EventCounter& counter = Session().eventCounter;
  if (counter.LogOut) {
    app().log("Reconnect");
    app().log("error: rejoin");
    counter.reconnected = true;
    return;
  }
  if (rooms_->reconnect_and_rejoin()) return;
  app().log("ReconnectAndRejoin");
  app().log("error: Error trying to reconnect and rejoin");
  if (rooms_->reconnect()) {
    counter.reconnected = true;
    app().log("Successful reconnected!");
    return;
  }
  app().log("Failed reconnecting and joining!!");
  // switchUser destroys this object, so nothing may use its members after the call.
  switchUser();
}

void CloudManager::switchUser() {
  GameManager& session = Session();
  session.resetAllData();
  session.eventCounter.ResetALLData();
  // A build without a login scene goes back to the menu.
  app().scenes().load(app().scenes().has(kLoginScene) ? kLoginScene : kMenuScene);
  destroy();
}

void CloudManager::DisconnectFromRoomService() { rooms_->disconnect(); }

void CloudManager::destroy() {
  rooms_->remove_listener(*this);
  // The null tells on_destroy that the listener is already removed. Destroying the node also takes
  // the bot, start and chat components with it.
  rooms_ = nullptr;
  app().instances().clear_if(this);
  node().destroy();
}

}  // namespace contest

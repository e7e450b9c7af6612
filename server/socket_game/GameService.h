#pragma once
// The whole game service of one process: storage, accounts, the lobby services, the rooms and the
// Socket.IO server that carries them. main builds one from the settings; tests build one on port 0.

#include <atomic>
#include <cstdint>
#include <memory>

#include "common/Result.h"
#include "server/socket_game/Clock.h"
#include "server/socket_game/EventRouter.h"
#include "server/socket_game/GameHttpRoutes.h"
#include "server/socket_game/GameServer.h"
#include "server/socket_game/GameSettings.h"
#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/AccountService.h"
#include "server/socket_game/accounts/AccountStore.h"
#include "server/socket_game/accounts/LobbyFeeds.h"
#include "server/socket_game/accounts/LobbyService.h"
#include "server/socket_game/accounts/PhotoStore.h"
#include "server/socket_game/accounts/PushSchedule.h"
#include "server/socket_game/accounts/StakeBook.h"
#include "server/socket_game/rooms/RoomService.h"
#include "server/transport/socketio/Server.h"
#include "server/store/Database.h"

namespace socket_game {

class GameService {
 public:
  // Opens and migrates the storage, refunds the stakes the last run left open, and wires every
  // module. An error for settings that cannot work or storage that cannot open; nothing is
  // listening yet. Tests pass their own dice; production draws from the secure source.
  static ludo::Result<std::unique_ptr<GameService>> open(GameSettings settings, UnixClock clock = system_unix_seconds,
                                                         std::shared_ptr<DieSource> dice = make_secure_die_source());
  ~GameService();  // stop()s
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  // Binds and starts serving; the bound port, or why not (such as a port in use).
  ludo::Result<std::uint16_t> start();
  // Closes every connection, stops the threads and refunds the stakes of the games cut short.
  // Idempotent.
  void stop();

  AccountStore& accounts() { return accounts_; }
  Sessions& sessions() { return sessions_; }
  store::Database& database() { return *db_; }
  // Rooms open now, waiting or playing.
  std::size_t room_count() const { return rooms_.room_count(); }

 private:
  GameService(GameSettings settings, std::unique_ptr<store::Database> db, UnixClock clock, auth::SignInProof proof,
              std::shared_ptr<DieSource> dice);
  void refund_open_stakes(const char* which);
  std::string public_url() const;
  std::string metrics() const;

  const GameSettings settings_;
  std::unique_ptr<store::Database> db_;
  AccountStore accounts_;
  StakeBook stakes_;
  LobbyFeeds feeds_;
  PhotoStore photos_;
  Sessions sessions_;
  EventRouter router_;
  GameServer handler_;
  transport::socketio::Server server_;
  PushSchedule pushes_;
  AccountService account_service_;
  LobbyService lobby_service_;
  RoomService rooms_;
  GameHttpRoutes http_;
  std::atomic<std::uint16_t> bound_port_{0};
};

}  // namespace socket_game

#pragma once
// Pushes the lobby feeds to signed-in players: right after each sign-in, then to every bound
// connection once per period, on one strand of the server.

#include <chrono>
#include <cstdint>

#include "server/game/Sessions.h"
#include "server/game/accounts/LobbyFeeds.h"
#include "server/socketio/Strand.h"

namespace game_server {

class PushSchedule {
 public:
  PushSchedule(LobbyFeeds& feeds, const Sessions& sessions, sio_server::Strand strand,
               std::chrono::milliseconds period);

  // Starts the periodic pushes; they stop with the server.
  void start();

  // "GET_TOURNAMENTS_RESULT", then one "GET_WITHDRAWAL_RESULT" per settled withdrawal not told yet.
  void push_to(const sio_server::ConnectionPtr& conn, std::int64_t user_id);

 private:
  void tick();

  LobbyFeeds& feeds_;
  const Sessions& sessions_;
  sio_server::Strand strand_;
  std::chrono::milliseconds period_;
};

}  // namespace game_server

#pragma once
// Pushes the lobby feeds to signed-in players: right after each sign-in, then to every bound
// connection once per period, on one strand of the server.

#include <chrono>
#include <cstdint>

#include "server/socket_game/Sessions.h"
#include "server/socket_game/accounts/LobbyFeeds.h"
#include "server/transport/socketio/Strand.h"

namespace socket_game {

class PushSchedule {
 public:
  PushSchedule(LobbyFeeds& feeds, const Sessions& sessions, transport::socketio::Strand strand,
               std::chrono::milliseconds period);

  // Starts the periodic pushes; they stop with the server.
  void start();

  // "GET_TOURNAMENTS_RESULT", then one "GET_WITHDRAWAL_RESULT" per settled withdrawal not told yet.
  void push_to(const transport::socketio::ConnectionPtr& conn, std::int64_t user_id);

 private:
  void tick();

  LobbyFeeds& feeds_;
  const Sessions& sessions_;
  transport::socketio::Strand strand_;
  std::chrono::milliseconds period_;
};

}  // namespace socket_game

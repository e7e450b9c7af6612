#pragma once
// Settings of the game service, from flags and environment (see server/cli).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/socket_game/accounts/LobbyRules.h"
#include "server/socket_game/rooms/RoomConfig.h"
#include "server/transport/socketio/ServerConfig.h"

namespace socket_game {

struct GameSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5000;  // 0: the OS picks one
  unsigned threads = 1;
  // A storage URL (store::open_database); empty: the SQLite file game.db in data_dir.
  std::string storage;
  std::filesystem::path data_dir = "data";
  // Where clients reach the served files (profile pictures); empty: http://host:port.
  std::string public_url;
  std::chrono::milliseconds push_period{std::chrono::minutes(10)};
  // The sign-in service's public key (Base64), checking Google, Facebook and phone sign-ins; empty:
  // read from identity_public_key_file, or from the sign-in service's file in data_dir when that
  // is empty too. Without a key those sign-ins are refused.
  std::string identity_public_key;
  std::filesystem::path identity_public_key_file;
  LobbyRules lobby;
  RoomConfig rooms;
  // Web pages that may reach the game server from another origin ("scheme://host[:port]", or
  // "*"); empty: same-origin pages and clients without an Origin only.
  std::vector<std::string> allowed_origins;
  // Time a new session has for its namespace connect.
  std::chrono::milliseconds handshake_timeout{10'000};
  // What one client address may hold: sessions and TCP connections open at once, new sessions a
  // second and their burst.
  std::size_t max_connections_per_address = transport::socketio::ServerConfig{}.max_connections_per_address;
  std::size_t max_sockets_per_address = transport::socketio::ServerConfig{}.max_sockets_per_address;
  double handshakes_per_second_per_address = transport::socketio::ServerConfig{}.handshakes_per_second_per_address;
  double handshake_burst_per_address = transport::socketio::ServerConfig{}.handshake_burst_per_address;

  std::string storage_url() const;
  std::filesystem::path public_key_file() const;
  transport::socketio::ServerConfig transport() const;
};

}  // namespace socket_game

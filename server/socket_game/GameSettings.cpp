/*
 * Derives values from the raw settings: the storage URL and the key file fall back to places under
 * data_dir when left empty, and transport() copies the network settings into the Socket.IO
 * server's own config.
 */
#include "server/socket_game/GameSettings.h"

namespace socket_game {

std::string GameSettings::storage_url() const {
  // With the default data_dir "data" this gives "sqlite:data/game.db".
  return storage.empty() ? "sqlite:" + (data_dir / "game.db").string() : storage;
}

std::filesystem::path GameSettings::public_key_file() const {
  return identity_public_key_file.empty() ? data_dir / "auth" / "identity.pub" : identity_public_key_file;
}

transport::socketio::ServerConfig GameSettings::transport() const {
  // Fields not assigned below keep the defaults of ServerConfig.
  transport::socketio::ServerConfig config;
  config.host = host;
  config.port = port;
  config.threads = threads;
  // The app's channel expects a ping every 25 s and gives an answer 60 s.
  config.ping_interval = std::chrono::seconds(25);
  config.ping_timeout = std::chrono::seconds(60);
  config.allowed_origins = allowed_origins;
  config.handshake_timeout = handshake_timeout;
  config.max_connections_per_address = max_connections_per_address;
  config.max_sockets_per_address = max_sockets_per_address;
  config.handshakes_per_second_per_address = handshakes_per_second_per_address;
  config.handshake_burst_per_address = handshake_burst_per_address;
  return config;
}

}  // namespace socket_game

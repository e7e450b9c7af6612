#pragma once
// Build settings of the socket-table line's game server connection.

#include <cstdint>
#include <string>

namespace offlineplay {

struct ServerSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = 5000;
  // The picture every player sends when joining a room (the same for all).
  std::string join_photo_url;

  // "ws://host:port/socket.io/?EIO=4&transport=websocket": WebSocket only, Engine.IO 4.
  std::string url() const;
};

}  // namespace offlineplay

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
  // "http://host:port": where the server's own files (the players' pictures) are.
  std::string http_origin() const;

 private:
  std::string authority() const;  // "host:port", an IPv6 address in brackets
};

}  // namespace offlineplay

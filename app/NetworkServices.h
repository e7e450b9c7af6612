#pragma once
// Gives a device the real network adapters: the Socket.IO client for the game server, HTTP
// clients of the sign-in service, and the room and chat services' clients, all handing their
// results to the device's frame loop.

#include <cstdint>
#include <string>

#include "app/socket/lobby/ServerSettings.h"

namespace engine {
class App;
}

namespace app {

struct ServerAddress {
  std::string host = "127.0.0.1";
  std::uint16_t game_port = 5000;
  std::uint16_t auth_port = 5100;
  std::uint16_t rooms_port = 5300;
};

// The device's HTTP, sign-in, Google, Facebook, socket, room and chat adapters are the networked ones for as
// long as this lives. Made before the first scene loads and gone before the device: the
// adapters' threads post to the device's frame-loop queue, which goes before its services.
class NetworkServicesInUse {
 public:
  NetworkServicesInUse(engine::App& device, const ServerAddress& server);
  ~NetworkServicesInUse();
  NetworkServicesInUse(const NetworkServicesInUse&) = delete;
  NetworkServicesInUse& operator=(const NetworkServicesInUse&) = delete;

  // Where the menu's socket connects.
  offlineplay::ServerSettings game_server() const;

 private:
  engine::App& device_;
  ServerAddress server_;
};

}  // namespace app

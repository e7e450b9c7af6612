#pragma once
// Gives a device the real network adapters: the Socket.IO client for the game server and HTTP
// clients of the sign-in service, all handing their results to the device's frame loop.

#include <cstdint>
#include <string>

namespace engine {
class App;
}

namespace app {

struct ServerAddress {
  std::string host = "127.0.0.1";
  std::uint16_t game_port = 5000;
  std::uint16_t auth_port = 5100;
};

// Replaces the device's HTTP, sign-in, Google, Facebook and socket adapters with the networked
// ones. Call before the first scene loads.
void use_network_services(engine::App& device, const ServerAddress& server);

// Drops them again, before the device goes: their threads post to its frame-loop queue, which
// the device destroys before its services.
void drop_network_services(engine::App& device);

}  // namespace app

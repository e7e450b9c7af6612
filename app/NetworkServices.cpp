/*
 * Puts networked adapters into a device's services on construction and takes them down on
 * destruction. Sign-in adapters share one HTTP client, while rooms and chat share a network
 * thread. Results reach the app as jobs posted to the device's main queue, so they are handled by
 * its frame loop.
 */
#include "app/NetworkServices.h"

#include <fmt/format.h>

#include <memory>

#include "app/platform/engine/App.h"
#include "app/platform/net/HttpClient.h"
#include "app/platform/net/IoThread.h"
#include "app/platform/net/NetAuth.h"
#include "app/platform/net/NetChat.h"
#include "app/platform/net/NetFacebook.h"
#include "app/platform/net/NetGoogle.h"
#include "app/platform/net/NetRoomService.h"
#include "app/platform/net/SocketIoClient.h"
#include "protocol/rooms/Messages.h"

namespace app {

NetworkServicesInUse::NetworkServicesInUse(engine::App& device, const ServerAddress& server)
    : device_(device), server_(server) {
  auto& services = device.services();
  // Holds the device by reference, so no adapter may post through it once the device is gone.
  const auto to_frame_loop = [&device](std::function<void()> job) { device.main_queue().post(std::move(job)); };
  services.http = std::make_unique<net::HttpClient>(to_frame_loop);
  const std::string auth_url = fmt::format("http://{}:{}", server.host, server.auth_port);
  services.auth = std::make_unique<net::NetAuth>(*services.http, auth_url);
  services.google = std::make_unique<net::NetGoogle>(*services.http, auth_url);
  services.facebook = std::make_unique<net::NetFacebook>(*services.http, auth_url);
  services.socket_io = net::SocketIoClient::factory();
  // The room and chat connections share one network thread.
  const auto io = std::make_shared<net::IoThread>();
  const std::string rooms_base = fmt::format("ws://{}:{}", server.host, server.rooms_port);
  services.rooms = std::make_unique<net::NetRoomService>(rooms_base + std::string(protocol::rooms::kRoomsPath), io,
                                                         to_frame_loop);
  services.chat = std::make_unique<net::NetChat>(rooms_base + std::string(protocol::rooms::kChatPath), io, to_frame_loop);
}

// The HTTP client goes last because the three sign-in adapters were built on a reference to it.
NetworkServicesInUse::~NetworkServicesInUse() {
  auto& services = device_.services();
  services.chat.reset();
  services.rooms.reset();
  services.facebook.reset();
  services.google.reset();
  services.auth.reset();
  services.http.reset();
}

// Sets only the host and the game port; other settings keep their defaults.
offlineplay::ServerSettings NetworkServicesInUse::game_server() const {
  offlineplay::ServerSettings settings;
  settings.host = server_.host;
  settings.port = server_.game_port;
  return settings;
}

}  // namespace app

#include "app/NetworkServices.h"

#include <fmt/format.h>

#include <memory>

#include "app/platform/engine/App.h"
#include "app/platform/net/HttpClient.h"
#include "app/platform/net/NetAuth.h"
#include "app/platform/net/NetFacebook.h"
#include "app/platform/net/NetGoogle.h"
#include "app/platform/net/SocketIoClient.h"

namespace app {

NetworkServicesInUse::NetworkServicesInUse(engine::App& device, const ServerAddress& server)
    : device_(device), server_(server) {
  auto& services = device.services();
  services.http = std::make_unique<net::HttpClient>([&device](std::function<void()> job) {
    device.main_queue().post(std::move(job));
  });
  const std::string auth_url = fmt::format("http://{}:{}", server.host, server.auth_port);
  services.auth = std::make_unique<net::NetAuth>(*services.http, auth_url);
  services.google = std::make_unique<net::NetGoogle>(*services.http, auth_url);
  services.facebook = std::make_unique<net::NetFacebook>(*services.http, auth_url);
  services.socket_io = net::SocketIoClient::factory();
}

NetworkServicesInUse::~NetworkServicesInUse() {
  auto& services = device_.services();
  services.facebook.reset();
  services.google.reset();
  services.auth.reset();
  services.http.reset();
}

offlineplay::ServerSettings NetworkServicesInUse::game_server() const {
  offlineplay::ServerSettings settings;
  settings.host = server_.host;
  settings.port = server_.game_port;
  return settings;
}

std::string NetworkServicesInUse::backend_base() const {
  return fmt::format("http://{}:{}/admin/index.php?", server_.host, server_.backend_port);
}

}  // namespace app

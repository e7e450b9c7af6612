#pragma once
// The game service's plain HTTP routes beside Socket.IO: /healthz (the storage answers),
// /metrics (Prometheus text) and /photos/<name> (stored profile pictures).

#include <functional>
#include <string>

#include "server/socket_game/accounts/PhotoStore.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/store/Database.h"

namespace socket_game {

class GameHttpRoutes {
 public:
  GameHttpRoutes(store::Database& db, const PhotoStore& photos, std::function<std::string()> metrics);

  // 404 for anything else, 405 for a method other than GET on these routes.
  transport::socketio::HttpResponse handle(const transport::socketio::HttpRequest& request) const;

 private:
  transport::socketio::HttpResponse photo(std::string_view name) const;

  store::Database& db_;
  const PhotoStore& photos_;
  std::function<std::string()> metrics_;
};

}  // namespace socket_game

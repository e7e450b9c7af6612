#pragma once
// The game service's plain HTTP routes beside Socket.IO: /healthz (the storage answers),
// /metrics (Prometheus text) and /photos/<name> (stored profile pictures).

#include <functional>
#include <string>

#include "server/game/accounts/PhotoStore.h"
#include "server/socketio/HttpMessage.h"
#include "server/store/Database.h"

namespace game_server {

class GameHttpRoutes {
 public:
  GameHttpRoutes(store::Database& db, const PhotoStore& photos, std::function<std::string()> metrics);

  // 404 for anything else, 405 for a method other than GET on these routes.
  sio_server::HttpResponse handle(const sio_server::HttpRequest& request) const;

 private:
  sio_server::HttpResponse photo(std::string_view name) const;

  store::Database& db_;
  const PhotoStore& photos_;
  std::function<std::string()> metrics_;
};

}  // namespace game_server

#pragma once
// The game server's Socket.IO handler: every event's single object argument goes through the
// EventRouter; connection hooks let modules bind at connect and forget a connection once it closes.

#include <functional>
#include <vector>

#include "server/socket_game/EventRouter.h"
#include "server/socket_game/Sessions.h"
#include "server/transport/socketio/Handler.h"

namespace socket_game {

class GameServer final : public transport::socketio::Handler {
 public:
  using ConnectionHook = std::function<void(const transport::socketio::ConnectionPtr&)>;

  GameServer(const EventRouter& router, Sessions& sessions);

  // Hooks are added while wiring, before the server starts; they run in the order added.
  // Connect hooks run once a connection is accepted (its auth payload is readable).
  void add_connect_hook(ConnectionHook hook);
  // Close hooks run while the closed connection's binding is still readable; the binding is
  // dropped after them.
  void add_close_hook(ConnectionHook hook);

  std::optional<std::string> on_connect(const transport::socketio::ConnectionPtr& conn) override;
  // A non-object argument, or none, is refused with a log line; an event no module handles too.
  void on_event(const transport::socketio::ConnectionPtr& conn, const std::string& event, boost::json::array args,
                std::optional<std::uint64_t> ack_id) override;
  void on_disconnect(const transport::socketio::ConnectionPtr& conn, const std::string& reason) override;

 private:
  const EventRouter& router_;
  Sessions& sessions_;
  std::vector<ConnectionHook> connect_hooks_;
  std::vector<ConnectionHook> close_hooks_;
};

}  // namespace socket_game

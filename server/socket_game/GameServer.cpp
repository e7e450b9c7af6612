/*
 * Passes Socket.IO callbacks on to the rest of the game server. Connecting and disconnecting run
 * the hooks from lists filled beforehand, and an event goes to the router with its first argument.
 * The sessions are touched here just at the close, to drop the connection's binding.
 */
#include "server/socket_game/GameServer.h"

#include <utility>

#include "common/Log.h"

namespace socket_game {

GameServer::GameServer(const EventRouter& router, Sessions& sessions) : router_(router), sessions_(sessions) {}

void GameServer::add_connect_hook(ConnectionHook hook) { connect_hooks_.push_back(std::move(hook)); }

void GameServer::add_close_hook(ConnectionHook hook) { close_hooks_.push_back(std::move(hook)); }

std::optional<std::string> GameServer::on_connect(const transport::socketio::ConnectionPtr& conn) {
  ludo::logf("game: connection {} from {}", conn->id(), conn->remote_address());
  for (const auto& hook : connect_hooks_) hook(conn);
  return std::nullopt;
}

void GameServer::on_event(const transport::socketio::ConnectionPtr& conn, const std::string& event, boost::json::array args,
                          std::optional<std::uint64_t> /*ack_id*/) {
  // The empty test must come first, because front() on an empty array is undefined. Arguments
  // after the first are ignored, and the handler is not given the ack id.
  if (args.empty() || !args.front().is_object()) {
    ludo::logf("game: {} from connection {} refused: its argument is not an object", event, conn->id());
    return;
  }
  if (!router_.dispatch(conn, event, args.front().get_object())) {
    ludo::logf("game: {} from connection {} ignored: no module handles it", event, conn->id());
  }
}

void GameServer::on_disconnect(const transport::socketio::ConnectionPtr& conn, const std::string& reason) {
  ludo::logf("game: connection {} closed: {}", conn->id(), reason);
  for (const auto& hook : close_hooks_) hook(conn);
  sessions_.unbind(conn);
}

}  // namespace socket_game

#pragma once
// What every session of one server shares. Sessions hold it by shared_ptr, so it outlives the
// last of them even when their io_context is torn down after the Server.

#include <atomic>
#include <cstdint>
#include <memory>

#include "server/transport/socketio/AddressLimits.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/OriginPolicy.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/detail/SessionRegistry.h"

namespace transport::socketio::detail {

struct ServerContext {
  ServerContext(ServerConfig server_config, Handler& server_handler)
      : config(std::move(server_config)),
        handler(server_handler),
        origins(config.allowed_origins),
        registry(config.max_connections),
        address_limits(std::make_shared<AddressLimits>(
            AddressLimits::Limits{config.max_connections_per_address, config.max_sockets_per_address,
                                  config.handshakes_per_second_per_address, config.handshake_burst_per_address})) {}

  const ServerConfig config;
  Handler& handler;          // never called once Server::stop() has returned
  HttpHandler http_handler;  // set before the server starts
  const OriginPolicy origins;
  Metrics metrics;
  SessionRegistry registry;
  const std::shared_ptr<AddressLimits> address_limits;
  std::atomic<std::uint64_t> next_id{1};
};

}  // namespace transport::socketio::detail

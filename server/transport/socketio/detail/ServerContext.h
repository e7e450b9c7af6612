#pragma once
// What every session of one server shares. Sessions hold it by shared_ptr, so it outlives the
// last of them even when their io_context is torn down after the Server.

#include <atomic>
#include <cstdint>

#include "common/socketio/DecodeLimits.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/detail/SessionRegistry.h"

namespace transport::socketio::detail {

struct ServerContext {
  ServerContext(ServerConfig server_config, Handler& server_handler)
      : config(std::move(server_config)),
        handler(server_handler),
        limits{config.max_frame_bytes, ludo::sio::DecodeLimits{}.max_json_depth},
        registry(config.max_connections) {}

  const ServerConfig config;
  Handler& handler;          // never called once Server::stop() has returned
  HttpHandler http_handler;  // set before the server starts
  const ludo::sio::DecodeLimits limits;
  Metrics metrics;
  SessionRegistry registry;
  std::atomic<std::uint64_t> next_id{1};
};

}  // namespace transport::socketio::detail

#pragma once
// Which way an HTTP request goes: a Socket.IO WebSocket upgrade, a refusal of a Socket.IO
// request we do not serve (polling, another protocol version), or the HTTP hook. Plain function
// of the request line, so it is tested without a socket.

#include <string_view>

#include "server/transport/socketio/HttpMessage.h"

namespace transport::socketio {

struct EngineRoute {
  enum class Kind {
    websocket,  // upgrade to an Engine.IO 4 WebSocket session
    refuse,     // answer with `refusal`
    http,       // hand to the HTTP hook
  };
  Kind kind = Kind::http;
  HttpResponse refusal;
};

// Requests under /socket.io/ must be WebSocket upgrades with EIO=4 and transport=websocket;
// anything else there gets a 400 with a JSON body saying why. Other paths go to the hook.
EngineRoute route_request(std::string_view target, bool websocket_upgrade);

}  // namespace transport::socketio

#pragma once
// Which way an HTTP request goes: one of the two Engine.IO transports, a CORS preflight, a
// refusal of a Socket.IO request we do not serve (another protocol version, a transport that does
// not exist, a malformed handshake), or the HTTP hook. A plain function of the request line, so it
// is tested without a socket.

#include <optional>
#include <string>
#include <string_view>

#include "server/transport/socketio/HttpMessage.h"

namespace transport::socketio {

struct EngineRoute {
  enum class Kind {
    websocket,  // a WebSocket upgrade: a new session, or with `sid` the upgrade of a polling one
    polling,    // a long-polling GET or POST: with `sid` for a session, without the handshake
    preflight,  // a CORS preflight (OPTIONS) of the polling transport
    refuse,     // answer with `refusal`
    http,       // hand to the HTTP hook
  };
  Kind kind = Kind::http;
  std::optional<std::string> sid;
  HttpResponse refusal;
};

// Requests under /socket.io/ must name EIO=4 and a transport: "websocket" as an upgrade request,
// "polling" as a GET (the handshake without a sid, a poll with one) or a POST with a sid. Anything
// else there is refused with engine.io's error code and a JSON body saying why. Other paths go to
// the hook.
EngineRoute route_request(std::string_view method, std::string_view target, bool websocket_upgrade);

}  // namespace transport::socketio

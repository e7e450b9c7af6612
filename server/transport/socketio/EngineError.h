#pragma once
// engine.io's refusals of an HTTP request, with its error codes, so a socket.io client reads ours
// as it reads its own server's: {"code":N,"message":...} with status 400 (403 for Forbidden).

#include <string>

#include "server/transport/socketio/HttpMessage.h"

namespace transport::socketio {

enum class EngineError {
  unknown_transport = 0,
  unknown_sid = 1,
  bad_handshake_method = 2,
  bad_request = 3,
  forbidden = 4,
  unsupported_protocol = 5,
};

// `message` starts with engine.io's own wording ("Session ID unknown", ...) and may say more.
HttpResponse engine_error(EngineError code, std::string message);

}  // namespace transport::socketio

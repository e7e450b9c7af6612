/*
 * Sorts an HTTP request by its target, method and upgrade flag into a transport, a preflight, a
 * refusal or the HTTP hook. The checks run from path and protocol version to transport and method,
 * and the first that fails decides the error code. No session is looked up, so a sid is passed on
 * without knowing whether it exists.
 */
#include "server/transport/socketio/EngineRoute.h"

#include <boost/url/parse.hpp>
#include <utility>

#include "server/transport/socketio/EngineError.h"

namespace transport::socketio {

namespace {

EngineRoute refuse(EngineError code, std::string message) {
  return {EngineRoute::Kind::refuse, std::nullopt, engine_error(code, std::move(message))};
}

// The decoded value of query parameter `key`, or nothing when absent.
std::optional<std::string> query_value(const boost::urls::url_view& url, std::string_view key) {
  // The first match wins when a key is repeated.
  for (const auto& param : url.params()) {
    if (param.key == key) return std::string(param.value);
  }
  return std::nullopt;
}

}  // namespace

EngineRoute route_request(std::string_view method, std::string_view target, bool websocket_upgrade) {
  const auto parsed = boost::urls::parse_origin_form(target);
  if (!parsed) {
    // A default route has Kind::http, so the hook gets plain requests whose target does not parse,
    // such as "*".
    if (!websocket_upgrade) return {};
    return refuse(EngineError::bad_request, "Bad request: the target is not a valid path");
  }
  const std::string path = parsed->path();
  if (path != "/socket.io/" && path != "/socket.io") return {};
  // Comes before the query checks, so a preflight passes whatever its EIO or transport.
  if (method == "OPTIONS" && !websocket_upgrade) return {EngineRoute::Kind::preflight, std::nullopt, {}};

  // A missing EIO compares unequal to "4" and is refused as well.
  if (query_value(*parsed, "EIO") != "4") {
    return refuse(EngineError::unsupported_protocol,
                  "Unsupported protocol version: this server speaks EIO=4 only");
  }
  const auto transport = query_value(*parsed, "transport");
  auto sid = query_value(*parsed, "sid");
  if (transport == "websocket") {
    if (!websocket_upgrade) {
      return refuse(EngineError::bad_request,
                    "Bad request: transport=websocket needs a WebSocket upgrade request");
    }
    return {EngineRoute::Kind::websocket, std::move(sid), {}};
  }
  if (transport != "polling") {
    return refuse(EngineError::unknown_transport,
                  "Transport unknown: transport=polling or transport=websocket");
  }
  if (websocket_upgrade) {
    return refuse(EngineError::bad_request, "Bad request: transport=polling takes no upgrade");
  }
  // A PUT without a sid gets bad_handshake_method here; with one it gets bad_request below.
  if (!sid && method != "GET") {
    return refuse(EngineError::bad_handshake_method, "Bad handshake method: the handshake is a GET");
  }
  if (method != "GET" && method != "POST") {
    return refuse(EngineError::bad_request, "Bad request: polling takes GET and POST only");
  }
  return {EngineRoute::Kind::polling, std::move(sid), {}};
}

}  // namespace transport::socketio

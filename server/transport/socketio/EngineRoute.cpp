#include "server/transport/socketio/EngineRoute.h"

#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>
#include <optional>
#include <string>

namespace transport::socketio {

namespace {

// engine.io's error codes, so a socket.io client reads our refusals as it reads its server's.
enum class EngineError {
  unknown_transport = 0,
  unknown_sid = 1,
  bad_request = 3,
  unsupported_protocol = 5
};

EngineRoute refuse(EngineError code, std::string message) {
  const boost::json::object body{{"code", static_cast<int>(code)}, {"message", std::move(message)}};
  return {EngineRoute::Kind::refuse, HttpResponse{400, "application/json", boost::json::serialize(body)}};
}

// The decoded value of query parameter `key`, or nothing when absent.
std::optional<std::string> query_value(const boost::urls::url_view& url, std::string_view key) {
  for (const auto& param : url.params()) {
    if (param.key == key) return std::string(param.value);
  }
  return std::nullopt;
}

}  // namespace

EngineRoute route_request(std::string_view target, bool websocket_upgrade) {
  const auto parsed = boost::urls::parse_origin_form(target);
  if (!parsed) {
    if (!websocket_upgrade) return {};
    return refuse(EngineError::bad_request, "Bad request: the target is not a valid path");
  }
  const std::string path = parsed->path();
  if (path != "/socket.io/" && path != "/socket.io") return {};

  if (query_value(*parsed, "EIO") != "4") {
    return refuse(EngineError::unsupported_protocol,
                  "Unsupported protocol version: this server speaks EIO=4 only");
  }
  const auto transport = query_value(*parsed, "transport");
  if (transport != "websocket") {
    return refuse(EngineError::unknown_transport,
                  "Transport unknown: only transport=websocket is served, polling is not");
  }
  // A sid means an upgrade from a polling session, which never exists here.
  if (query_value(*parsed, "sid")) return refuse(EngineError::unknown_sid, "Session ID unknown");
  if (!websocket_upgrade) {
    return refuse(EngineError::bad_request,
                  "Bad request: transport=websocket needs a WebSocket upgrade request");
  }
  return {EngineRoute::Kind::websocket, {}};
}

}  // namespace transport::socketio

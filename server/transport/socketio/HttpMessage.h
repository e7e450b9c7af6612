#pragma once
// Plain HTTP requests that are not Socket.IO traffic (/healthz, /metrics, small JSON routes),
// as values, so the routes are plain functions testable without a socket.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace transport::socketio {

struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // at most ServerConfig::max_http_body_bytes
  std::string remote_address;

  // The first header named `name` (case-insensitive), or nothing.
  std::optional<std::string_view> header(std::string_view name) const;
};

struct HttpResponse {
  unsigned status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers{};  // besides Content-Type
};

// Runs on a server thread; must not block for long.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

}  // namespace transport::socketio

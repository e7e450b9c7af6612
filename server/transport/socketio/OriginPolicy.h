#pragma once
// Which web pages may talk to the server: a browser names the page's origin in the Origin header
// of a cross-origin request (and of every WebSocket upgrade), and reads an answer only when the
// CORS headers allow that origin. Same-origin pages and clients that send no Origin (the app,
// Node.js) are always let in; other origins only when the settings list them. Plain values in and
// out, tested without a socket.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/transport/socketio/HttpMessage.h"

namespace transport::socketio {

class OriginPolicy {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // `allowed`: origins as "scheme://host[:port]", or "*" for every origin (ServerConfig checks
  // their form).
  explicit OriginPolicy(std::vector<std::string> allowed);

  struct Verdict {
    bool admitted = false;
    Headers headers;  // the CORS headers an answer to this request carries
  };
  // For a request with these Origin and Host headers. Not admitted: an Origin that is neither the
  // server's own nor allowed, or "null" (a sandboxed or local page). The server's own is the host
  // of the Host header, whatever the scheme: behind a TLS proxy the server cannot tell it.
  Verdict judge(std::optional<std::string_view> origin, std::optional<std::string_view> host) const;

  // The answer to a CORS preflight (OPTIONS) from an admitted origin.
  static HttpResponse preflight(const Verdict& verdict);

 private:
  std::vector<std::string> allowed_;
  bool any_ = false;
};

}  // namespace transport::socketio

#pragma once
// A ws:// (or http://) URL taken apart for a client: where to connect and what to ask for.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace net {

struct WsUrl {
  std::string host;         // name or address to resolve (IPv6 without brackets)
  std::uint16_t port = 80;
  std::string host_header;  // the Host header: host, and ":port" when the URL gave one
  std::string target = "/"; // path and query, as the request line carries them

  // Reads "ws://host[:port][/path][?query]". Refuses (with the reason) anything else: another
  // scheme (wss:// too: we speak no TLS), no host, a port that is not 1..65535, user info, a
  // fragment.
  static ludo::Result<WsUrl> parse(std::string_view text);
  // The same rules for "http://host[:port][/path][?query]" (https:// refused likewise).
  static ludo::Result<WsUrl> parse_http(std::string_view text);
};

}  // namespace net

/*
 * Splits a URL with Boost.URL and refuses whatever a plain-text client cannot use, giving a reason
 * each time. Both public parsers run the same checks and differ only in the scheme they ask for.
 */
#include "app/platform/net/WsUrl.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>
#include <charconv>

namespace net {

namespace {

// `scheme` is "ws" or "http"; its TLS form ("wss", "https") is refused.
ludo::Result<WsUrl> parse_with_scheme(std::string_view text, const std::string& scheme) {
  const auto parsed = boost::urls::parse_uri(text);
  if (!parsed) return ludo::error("not a URL: " + std::string(text));
  const boost::urls::url_view& url = *parsed;
  // Tested before the general mismatch below, so that a TLS URL gets the more exact reason.
  if (url.scheme() == scheme + "s") return ludo::error(scheme + "s:// is not supported: the client speaks no TLS");
  if (url.scheme() != scheme) return ludo::error("not a " + scheme + ":// URL: " + std::string(text));
  if (!url.has_authority() || url.encoded_host().empty()) {
    return ludo::error("the URL names no host: " + std::string(text));
  }
  if (url.has_userinfo()) return ludo::error("user info in a " + scheme + ":// URL is not supported");
  if (url.has_fragment()) return ludo::error("a " + scheme + ":// URL cannot carry a fragment");

  WsUrl result;
  if (url.host_type() == boost::urls::host_type::ipv6) {
    result.host = url.host_ipv6_address().to_string();
  } else {
    result.host = std::string(url.host());
  }
  result.host_header = std::string(url.encoded_host());
  if (url.has_port()) {
    const std::string_view port = url.port();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole port text must be digits. The value is read into an unsigned and checked before it
    // is narrowed, so 70000 is refused instead of wrapping to 4464.
    if (error != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
      return ludo::error("bad port in URL: " + std::string(text));
    }
    result.port = static_cast<std::uint16_t>(value);
    result.host_header += ":" + std::string(port);
  }
  const std::string_view path = url.encoded_path();
  // Boost.URL 1.81 reads "host:12ab/" as port 12 and path "ab/": a path must start with '/'.
  if (!path.empty() && path.front() != '/') return ludo::error("bad port or path in URL: " + std::string(text));
  result.target = path.empty() ? "/" : std::string(path);
  if (url.has_query()) result.target += "?" + std::string(url.encoded_query());
  return result;
}

}  // namespace

ludo::Result<WsUrl> WsUrl::parse(std::string_view text) { return parse_with_scheme(text, "ws"); }

ludo::Result<WsUrl> WsUrl::parse_http(std::string_view text) { return parse_with_scheme(text, "http"); }

}  // namespace net

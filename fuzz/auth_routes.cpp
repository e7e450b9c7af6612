// Raw HTTP bytes, parsed as the server parses them, through the sign-in service's routes: one or
// more requests in a row against a fresh service, as a client on one connection sends them.
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/AuthRoutes.h"
#include "server/auth/AuthSettings.h"

namespace {

namespace http = boost::beast::http;
using transport::socketio::HttpRequest;

// The server reads requests of at most these sizes.
constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;

class NoSender final : public auth::CodeSender {
 public:
  void send(const std::string&, const std::string&) override {}
};

// The next request of `raw`, which loses the bytes it took; nothing when none parses.
std::optional<HttpRequest> next_request(std::string_view& raw) {
  http::request_parser<http::string_body> parser;
  parser.eager(true);
  parser.header_limit(kMaxHeaderBytes);
  parser.body_limit(kMaxBodyBytes);
  boost::beast::error_code ec;
  const std::size_t used = parser.put(boost::asio::const_buffer(raw.data(), raw.size()), ec);
  raw.remove_prefix(used);
  if (ec == http::error::need_more && parser.got_some()) parser.put_eof(ec);
  if (ec || !parser.is_done()) return std::nullopt;
  const auto& request = parser.get();
  HttpRequest plain{.method = std::string(request.method_string()), .target = std::string(request.target()),
                    .headers = {}, .body = request.body(), .remote_address = "10.0.0.1"};
  for (const auto& field : request) plain.headers.emplace_back(field.name_string(), field.value());
  return plain;
}

const auth::SigningKeys& keys() {
  static const auth::SigningKeys made =
      auth::SigningKeys::from_seed_text("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=").value();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auth::AuthSettings settings;
  auth::PhoneCodes phone_codes(settings.phone);
  NoSender sender;
  auth::SocialStandIn google("google", settings.google_identity);
  auth::SocialStandIn facebook("facebook", settings.facebook_identity);
  std::int64_t now = 1'750'000'000;
  const auth::AuthRoutes routes(auth::AuthParts{.keys = keys(), .token_lifetime_seconds = 3600,
                                                .phone_codes = phone_codes, .sender = sender, .google = google,
                                                .facebook = facebook, .clock = [&now] { return now++; },
                                                .metrics = [] { return std::string(); }});
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  while (const auto request = next_request(raw)) (void)routes.handle(*request);
  return 0;
}

/*
 * Cuts one HTTP request off the front of a byte view with a fresh Beast parser and copies it into
 * a plain struct. The caller's view shrinks by the bytes used, so calling again reads the next
 * request. Parse errors and cut-off requests give nullopt.
 */
#include "fuzz/HttpRequests.h"

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <string>

namespace fuzzing {

namespace http = boost::beast::http;

namespace {

constexpr std::size_t kMaxHeaderBytes = 8 * 1024;

}  // namespace

std::optional<transport::socketio::HttpRequest> next_request(std::string_view& raw, std::size_t max_body_bytes) {
  http::request_parser<http::string_body> parser;
  parser.eager(true);
  parser.header_limit(kMaxHeaderBytes);
  parser.body_limit(max_body_bytes);
  boost::beast::error_code ec;
  const std::size_t used = parser.put(boost::asio::const_buffer(raw.data(), raw.size()), ec);
  // Runs before the error check, so bytes the parser took are gone from the view even when nullopt
  // follows.
  raw.remove_prefix(used);
  if (ec == http::error::need_more && parser.got_some()) parser.put_eof(ec);
  if (ec || !parser.is_done()) return std::nullopt;
  const auto& request = parser.get();
  transport::socketio::HttpRequest plain{.method = std::string(request.method_string()),
                                         .target = std::string(request.target()),
                                         .headers = {},
                                         .body = request.body(),
                                         .remote_address = "10.0.0.1"};
  // Repeated header names stay separate entries.
  for (const auto& field : request) plain.headers.emplace_back(field.name_string(), field.value());
  return plain;
}

}  // namespace fuzzing

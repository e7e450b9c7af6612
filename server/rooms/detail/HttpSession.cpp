/*
 * Serves HTTP on one accepted connection, one request at a time: read_request(), on_read(),
 * respond(), on_write(), then back to reading while the connection is kept alive. Each pending
 * operation holds a shared_ptr to the session, so it is destroyed once a step starts no further
 * one. A WebSocket upgrade on a known path moves the socket to a WsClient and ends the session
 * that way.
 */
#include "server/rooms/detail/HttpSession.h"

#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>

#include "protocol/rooms/Messages.h"
#include "server/rooms/detail/WsClient.h"

namespace rooms_server::detail {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::chrono::seconds kReadDeadline{15};
constexpr std::uint32_t kMaxHeaderBytes = 8 * 1024;
constexpr std::uint64_t kMaxBodyBytes = 1024;

}  // namespace

// Paths must match exactly; the caller strips the query first.
HubLane* ServiceContext::lane_for(std::string_view path) const {
  if (path == protocol::rooms::kRoomsPath) return &rooms;
  if (path == protocol::rooms::kChatPath) return &chat;
  return nullptr;
}

HttpSession::HttpSession(beast::tcp_stream stream, const ServiceContext& context)
    : stream_(std::move(stream)), context_(context) {}

void HttpSession::run() { read_request(); }

void HttpSession::read_request() {
  // A Beast parser reads a single message, so each request needs a new one. buffer_ is kept, as it
  // may already hold the start of the next request.
  parser_.emplace();
  parser_->header_limit(kMaxHeaderBytes);
  parser_->body_limit(kMaxBodyBytes);
  // Starts anew for each request, so it also bounds how long a kept-alive connection may sit idle.
  stream_.expires_after(kReadDeadline);
  http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

void HttpSession::on_read(beast::error_code ec, std::size_t) {
  // The client closed cleanly between two requests.
  if (ec == http::error::end_of_stream)
    return stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
  if (ec) {
    if (ec == http::error::header_limit || ec == http::error::body_limit) {
      return respond(http::status::payload_too_large, "request too large\n", "text/plain");
    }
    return;  // a broken or idle connection: nothing to answer
  }
  auto request = parser_->release();
  const std::string_view target(request.target().data(), request.target().size());
  // "/metrics?x=1" gives "/metrics"; without a '?' find() returns npos and substr() takes the
  // whole target.
  const std::string_view path = target.substr(0, target.find('?'));
  if (beast::websocket::is_upgrade(request)) {
    HubLane* lane = context_.lane_for(path);
    if (lane == nullptr) return respond(http::status::not_found, "no such WebSocket path\n", "text/plain");
    // The lane was looked up before this move because `path` points into the request. No read or
    // write follows here, so the session goes away.
    std::make_shared<WsClient>(std::move(stream_), context_, *lane)->run(std::move(request));
    return;
  }
  if (request.method() != http::verb::get) return respond(http::status::method_not_allowed, "GET only\n", "text/plain");
  if (path == "/healthz") return respond(http::status::ok, "ok\n", "text/plain");
  if (path == "/metrics") return respond(http::status::ok, context_.metrics.render(), "text/plain; version=0.0.4");
  respond(http::status::not_found, "not found\n", "text/plain");
}

// The response is a member because async_write() uses it until on_write() runs.
void HttpSession::respond(http::status status, std::string body, const char* content_type) {
  const bool keep_alive = parser_->keep_alive() && status != http::status::payload_too_large;
  response_ = {};
  response_.result(status);
  response_.version(11);
  response_.set(http::field::content_type, content_type);
  response_.keep_alive(keep_alive);
  response_.body() = std::move(body);
  response_.prepare_payload();
  http::async_write(stream_, response_,
                    beast::bind_front_handler(&HttpSession::on_write, shared_from_this(), keep_alive));
}

void HttpSession::on_write(bool keep_alive, beast::error_code ec, std::size_t) {
  if (ec) return;
  // Only the sending side is shut, after the whole response has been written.
  if (!keep_alive) return stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
  read_request();
}

}  // namespace rooms_server::detail

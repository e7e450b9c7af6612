#include "server/transport/socketio/detail/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <exception>
#include <utility>

#include "common/Log.h"
#include "server/transport/socketio/EngineRoute.h"
#include "server/transport/socketio/detail/WebSocketSession.h"

namespace transport::socketio::detail {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

std::string endpoint_text(const net::ip::tcp::socket& socket) {
  boost::system::error_code ec;
  const auto endpoint = socket.remote_endpoint(ec);
  if (ec) return "unknown";
  return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

HttpResponse json_error(unsigned status, std::string message) {
  return {status, "application/json",
          boost::json::serialize(boost::json::object{{"error", std::move(message)}})};
}

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, std::shared_ptr<ServerContext> context)
    : stream_(std::move(socket)), context_(std::move(context)) {
  remote_address_ = endpoint_text(stream_.socket());
}

void HttpSession::run() {
  net::dispatch(stream_.get_executor(),
                beast::bind_front_handler(&HttpSession::read_request, shared_from_this()));
}

void HttpSession::read_request() {
  deadline_ = std::chrono::steady_clock::now() + context_->config.handshake_timeout;
  parser_.emplace();
  parser_->header_limit(kMaxHeaderBytes);
  parser_->body_limit(context_->config.max_http_body_bytes);
  stream_.expires_at(deadline_);
  http::async_read(stream_, buffer_, *parser_,
                   beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

void HttpSession::on_read(beast::error_code ec, std::size_t) {
  if (ec == http::error::end_of_stream) {
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
    return;
  }
  if (ec == http::error::body_limit) {
    respond(json_error(413, "request body too large"), false);
    return;
  }
  if (ec == http::error::header_limit) {
    respond(json_error(431, "request header too large"), false);
    return;
  }
  if (ec == http::error::bad_target || ec == http::error::bad_method ||
      ec == http::error::bad_version || ec == http::error::bad_field ||
      ec == http::error::bad_value || ec == http::error::bad_line_ending) {
    respond(json_error(400, "malformed HTTP request"), false);
    return;
  }
  if (ec) {
    fail(ec, "read");
    return;
  }
  handle();
}

void HttpSession::handle() {
  const auto& request = parser_->get();
  const bool upgrade = beast::websocket::is_upgrade(request);
  const EngineRoute route = route_request(request.target(), upgrade);
  switch (route.kind) {
    case EngineRoute::Kind::refuse:
      respond(route.refusal, false);
      return;
    case EngineRoute::Kind::websocket:
      if (context_->registry.full()) {
        respond(json_error(503, "too many connections"), false);
        return;
      }
      std::make_shared<WebSocketSession>(std::move(stream_), context_, remote_address_, deadline_)
          ->run(parser_->release());
      return;
    case EngineRoute::Kind::http:
      if (upgrade) {
        respond(json_error(404, "no WebSocket endpoint at this path"), false);
        return;
      }
      respond(call_hook(), request.keep_alive());
      return;
  }
}

HttpResponse HttpSession::call_hook() {
  if (!context_->http_handler) return json_error(404, "not found");
  const auto& request = parser_->get();
  HttpRequest plain;
  plain.method = std::string(request.method_string());
  plain.target = std::string(request.target());
  for (const auto& field : request) {
    plain.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  plain.body = request.body();
  plain.remote_address = remote_address_;
  try {
    return context_->http_handler(plain);
  } catch (const std::exception& e) {
    ludo::logf("sio: HTTP handler threw on {} {}: {}", plain.method, plain.target, e.what());
  } catch (...) {
    ludo::logf("sio: HTTP handler threw on {} {}", plain.method, plain.target);
  }
  return json_error(500, "internal error");
}

void HttpSession::respond(const HttpResponse& response, bool keep_alive) {
  response_ = {};
  response_.version(11);
  response_.result(static_cast<http::status>(response.status));
  response_.set(http::field::server, "ludo-sio");
  response_.set(http::field::content_type, response.content_type);
  response_.body() = response.body;
  response_.keep_alive(keep_alive);
  response_.prepare_payload();
  stream_.expires_after(context_->config.handshake_timeout);
  http::async_write(stream_, response_,
                    beast::bind_front_handler(&HttpSession::on_write, shared_from_this(), keep_alive));
}

void HttpSession::on_write(bool keep_alive, beast::error_code ec, std::size_t) {
  if (ec) {
    fail(ec, "write");
    return;
  }
  if (!keep_alive) {
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
    return;
  }
  read_request();
}

void HttpSession::fail(beast::error_code ec, const char* what) {
  if (ec == net::error::operation_aborted || ec == beast::error::timeout ||
      ec == net::error::eof || ec == net::error::connection_reset ||
      ec == http::error::partial_message) {
    return;
  }
  ludo::logf("sio: HTTP {} from {}: {}", what, remote_address_, ec.message());
}

}  // namespace transport::socketio::detail

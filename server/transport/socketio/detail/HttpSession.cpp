/*
 * Carries one connection through a loop of asynchronous steps: read a header, choose the route,
 * read the body, handle the request, write the answer, and start again if the connection is kept
 * alive. Each pending step holds a shared_ptr to the session, so it must be owned by one before
 * run is called. The parser, route, origin verdict and response belong to the current request
 * alone. A WebSocket upgrade leaves the loop and gives the socket to a SessionHost.
 */
#include "server/transport/socketio/detail/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <exception>
#include <utility>
#include <variant>

#include "common/Log.h"
#include "server/transport/socketio/EngineError.h"

namespace transport::socketio::detail {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using Request = http::request<http::string_body>;

namespace {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;

std::string endpoint_text(const net::ip::tcp::endpoint& endpoint) {
  return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

HttpResponse json_error(unsigned status, std::string message) {
  return {status, "application/json",
          boost::json::serialize(boost::json::object{{"error", std::move(message)}})};
}

std::optional<std::string_view> header_of(const Request& request, http::field field) {
  const auto found = request.find(field);
  if (found == request.end()) return std::nullopt;
  return std::string_view(found->value());
}

// The same socket on another thread: a WebSocket that takes over a polling session must run on
// that session's. Closed when the move fails.
net::ip::tcp::socket rehome(net::ip::tcp::socket socket, const net::any_io_executor& executor) {
  boost::system::error_code ec;
  // An Asio socket keeps its executor for life, so the native handle is released and assigned to a
  // new socket; assign needs the protocol, read while the old socket is still open.
  const auto protocol = socket.local_endpoint(ec).protocol();
  net::ip::tcp::socket moved(executor);
  if (ec) return moved;
  const auto handle = socket.release(ec);
  if (!ec) moved.assign(protocol, handle, ec);
  if (ec) ludo::logf("sio: a WebSocket could not join its session: {}", ec.message());
  return moved;
}

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, std::shared_ptr<ServerContext> context, std::string client_key,
                         AddressLimits::Slot connection_slot)
    : stream_(std::move(socket)),
      context_(std::move(context)),
      client_key_(std::move(client_key)),
      connection_slot_(std::move(connection_slot)) {
  boost::system::error_code ec;
  const auto endpoint = stream_.socket().remote_endpoint(ec);
  remote_address_ = ec ? "unknown" : endpoint_text(endpoint);
}

void HttpSession::run() {
  net::dispatch(stream_.get_executor(),
                beast::bind_front_handler(&HttpSession::read_request, shared_from_this()));
}

void HttpSession::read_request() {
  // A Beast parser serves one message. buffer_ is kept, because it may already hold the start of
  // the next request.
  parser_.emplace();
  parser_->header_limit(kMaxHeaderBytes);
  parser_->body_limit(context_->config.max_http_body_bytes);
  // Cleared so that an error answered before routing does not carry the last request's CORS
  // headers.
  route_ = {};
  origin_ = {};
  // One deadline for header and body together, and for the idle wait before a kept-alive
  // connection's next request.
  stream_.expires_after(context_->config.handshake_timeout);
  http::async_read_header(stream_, buffer_, *parser_,
                          beast::bind_front_handler(&HttpSession::on_header, shared_from_this()));
}

void HttpSession::on_header(beast::error_code ec, std::size_t) {
  if (ec) return answer_read_error(ec);
  const auto& request = parser_->get();
  route_ = route_request(request.method_string(), request.target(), websocket::is_upgrade(request));
  if (route_.kind != EngineRoute::Kind::http) {
    origin_ = context_->origins.judge(header_of(request, http::field::origin),
                                      header_of(request, http::field::host));
  }
  // A poll's body is a payload of packets, bounded as a WebSocket message is. The parser checked
  // a declared length against the limit it had while reading the header, so look again.
  if (route_.kind == EngineRoute::Kind::polling && route_.sid) {
    const std::size_t limit = context_->config.max_frame_bytes;
    // A body without a declared length is stopped by this limit during the read and answered in
    // answer_read_error.
    parser_->body_limit(limit);
    if (const auto length = parser_->content_length(); length && *length > limit) {
      // Closes, since the unread body would otherwise be parsed as the next request.
      return respond(json_error(413, "request body too large"), false);
    }
  }
  http::async_read(stream_, buffer_, *parser_,
                   beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

void HttpSession::on_read(beast::error_code ec, std::size_t) {
  if (ec) return answer_read_error(ec);
  handle();
}

void HttpSession::answer_read_error(beast::error_code ec) {
  // The peer closed between requests: there is nothing to answer, only our own sending side to
  // end. An error from shutdown lands in ec and is ignored.
  if (ec == http::error::end_of_stream) {
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
  } else if (ec == http::error::body_limit) {
    respond(json_error(413, "request body too large"), false);
  } else if (ec == http::error::header_limit) {
    // Answers after a failed parse close the connection, because where the next request starts is
    // no longer known.
    respond(json_error(431, "request header too large"), false);
  } else if (ec == http::error::bad_target || ec == http::error::bad_method ||
             ec == http::error::bad_version || ec == http::error::bad_field || ec == http::error::bad_value ||
             ec == http::error::bad_line_ending) {
    respond(json_error(400, "malformed HTTP request"), false);
  } else {
    fail(ec, "read");
  }
}

// Picks the one way a complete request is answered. The order matters: hook routes skip the origin
// check, while preflights, polls and WebSockets come after it, so an origin that is not admitted
// creates no session and reaches none.
void HttpSession::handle() {
  const auto& request = parser_->get();
  const bool keep_alive = request.keep_alive();
  if (route_.kind == EngineRoute::Kind::http) {
    if (websocket::is_upgrade(request))
      return respond(json_error(404, "no WebSocket endpoint at this path"), false);
    return respond(call_hook(), keep_alive);
  }
  if (route_.kind == EngineRoute::Kind::refuse) return respond(route_.refusal, false);
  if (!origin_.admitted) {
    return respond(engine_error(EngineError::forbidden, "Forbidden: this origin is not allowed"), false);
  }
  if (route_.kind == EngineRoute::Kind::preflight)
    return respond(OriginPolicy::preflight(origin_), keep_alive);
  if (route_.kind == EngineRoute::Kind::polling) return handle_polling();
  // A WebSocket.
  if (!route_.sid) {
    auto slot = admit_new_session();
    if (slot) upgrade(nullptr, std::move(*slot));
    return;
  }
  auto host = context_->registry.find(*route_.sid);
  if (!host) return respond(engine_error(EngineError::unknown_sid, "Session ID unknown"), false);
  // No session slot, as this socket joins a session that already exists.
  upgrade(std::move(host), {});
}

std::optional<AddressLimits::Slot> HttpSession::admit_new_session() {
  Refusal refusal = Refusal::server_full;
  // The registry is asked first, so a full server never calls admit for the address; refusal
  // starts as server_full for that case.
  if (!context_->registry.full()) {
    auto admitted = context_->address_limits->admit(client_key_, AddressLimits::Clock::now());
    if (auto* slot = std::get_if<AddressLimits::Slot>(&admitted)) return std::move(*slot);
    refusal = std::get<Refusal>(admitted);
  }
  context_->metrics.refused(refusal);
  respond(refusal_response(refusal), false);
  return std::nullopt;
}

void HttpSession::handle_polling() {
  if (!route_.sid) {
    auto slot = admit_new_session();
    if (!slot) return;
    // On this connection's thread: the handshake's answer needs no hand-over.
    const auto host =
        std::make_shared<SessionHost>(stream_.get_executor(), context_, remote_address_, std::move(*slot));
    return host->start_polling(answer_here());
  }
  const auto host = context_->registry.find(*route_.sid);
  if (!host) return respond(engine_error(EngineError::unknown_sid, "Session ID unknown"), false);
  if (parser_->get().method() == http::verb::get) return host->poll(answer_here());
  host->post(std::move(parser_->get().body()), answer_here());
}

// Moves the stream out, so this object can neither read nor answer afterwards. The accept's
// handler therefore captures copies of what it needs instead of the HttpSession, which may end in
// the meantime.
void HttpSession::upgrade(std::shared_ptr<SessionHost> host, AddressLimits::Slot slot) {
  auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(stream_));
  // The WebSocket layer keeps its own time-out for the upgrade; the TCP stream's would cut it off.
  ws->next_layer().expires_never();
  // No idle time-out and no pings from Beast: this stream only performs the upgrade and is then
  // dropped.
  ws->set_option(websocket::stream_base::timeout{context_->config.handshake_timeout,
                                                 websocket::stream_base::none(), false});
  ws->set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "ludo-sio"); }));
  auto request = std::make_shared<Request>(parser_->release());
  // The slots go with the socket, and are given back with the lambda when the upgrade fails.
  struct Held {
    AddressLimits::Slot session;
    AddressLimits::Slot connection;
  };
  // Shared, because the lambda's own captures are const and a slot has to be moved out of it.
  auto held = std::make_shared<Held>(Held{std::move(slot), std::move(connection_slot_)});
  ws->async_accept(*request, [ws, request, host = std::move(host), context = context_, remote = remote_address_,
                              held](beast::error_code ec) {
    if (ec) {
      if (ec != net::error::operation_aborted && ec != beast::error::timeout && ec != net::error::eof) {
        ludo::logf("sio: WebSocket upgrade from {} failed: {}", remote, ec.message());
      }
      return;
    }
    // The upgrade is done: from here on the frames are ours to read and write.
    auto socket = ws->next_layer().release_socket();
    // An existing session may run on another executor, hence rehome; the empty session slot is
    // dropped with held.
    if (host) return host->attach_probe(rehome(std::move(socket), host->executor()), std::move(held->connection));
    const auto created =
        std::make_shared<SessionHost>(socket.get_executor(), context, remote, std::move(held->session));
    created->start_websocket(std::move(socket), std::move(held->connection));
  });
}

// Copies the request into plain types, so the hook needs no Beast; a field sent twice stays two
// entries. The hook runs synchronously on this connection's thread.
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
  // An exception leaving here would escape through the Asio handler into the thread running it, so
  // it becomes a 500.
  try {
    return context_->http_handler(plain);
  } catch (const std::exception& e) {
    ludo::logf("sio: HTTP handler threw on {} {}: {}", plain.method, plain.target, e.what());
  } catch (...) {
    ludo::logf("sio: HTTP handler threw on {} {}", plain.method, plain.target);
  }
  return json_error(500, "internal error");
}

// Captures the HttpSession, which keeps the connection alive while no read or write is pending.
// Call the answer once: a second call could replace response_ under a write still in progress.
SessionHost::Answer HttpSession::answer_here() {
  return [self = shared_from_this(), keep_alive = parser_->get().keep_alive()](HttpResponse response) {
    net::post(self->stream_.get_executor(), [self, keep_alive, response = std::move(response)]() mutable {
      self->respond(std::move(response), keep_alive);
    });
  };
}

void HttpSession::respond(HttpResponse response, bool keep_alive) {
  response_ = {};
  response_.version(11);
  response_.result(static_cast<http::status>(response.status));
  response_.set(http::field::server, "ludo-sio");
  response_.set(http::field::content_type, response.content_type);
  for (const auto& [name, value] : response.headers) response_.set(name, value);
  // Set last, so the origin verdict replaces a header of the same name.
  for (const auto& [name, value] : origin_.headers) response_.set(name, value);
  response_.body() = std::move(response.body);
  response_.keep_alive(keep_alive);
  response_.prepare_payload();
  // A held poll may be answered after the read's deadline has passed, so the write gets its own.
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
  // Only now is the next request read, so answers keep the order of requests and the per-request
  // members are free for reuse.
  read_request();
}

void HttpSession::fail(beast::error_code ec, const char* what) {
  // A peer leaving, a time-out or a cancelled operation is routine and ends quietly.
  if (ec == net::error::operation_aborted || ec == beast::error::timeout || ec == net::error::eof ||
      ec == net::error::connection_reset || ec == http::error::partial_message) {
    return;
  }
  ludo::logf("sio: HTTP {} from {}: {}", what, remote_address_, ec.message());
}

}  // namespace transport::socketio::detail

#pragma once
// One accepted TCP connection while it speaks HTTP: reads requests (bounded header and body, a
// read deadline), hands Socket.IO's to their transport (a WebSocket upgrade, a long-polling GET or
// POST), answers CORS preflights, refuses what we do not serve, and answers the rest through the
// HTTP hook. A polling request's answer comes back from its session's strand before the next
// request is read. Internal (includes Beast).

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/transport/socketio/AddressLimits.h"
#include "server/transport/socketio/EngineRoute.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/OriginPolicy.h"
#include "server/transport/socketio/detail/ServerContext.h"
#include "server/transport/socketio/detail/SessionHost.h"

namespace transport::socketio::detail {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // `client_key` names the client for the per-address limits; `connection_slot` is the place its
  // TCP connection holds under them, which goes with the socket.
  HttpSession(boost::asio::ip::tcp::socket socket, std::shared_ptr<ServerContext> context, std::string client_key,
              AddressLimits::Slot connection_slot);

  // Starts reading; call once, from any thread.
  void run();

 private:
  void read_request();
  void on_header(boost::beast::error_code ec, std::size_t bytes);
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  // Answers a failed read, or ends the connection quietly when there is nothing to answer.
  void answer_read_error(boost::beast::error_code ec);
  void handle();
  void handle_polling();
  // A place for a new session under the server's and this address's limits; without one the
  // refusal has been answered.
  std::optional<AddressLimits::Slot> admit_new_session();
  // Accepts the WebSocket upgrade; the socket then goes to `host` as its probe, or to a new
  // session holding `slot` when there is none.
  void upgrade(std::shared_ptr<SessionHost> host, AddressLimits::Slot slot);
  HttpResponse call_hook();
  // Where a session answers this request: back on this connection's strand.
  SessionHost::Answer answer_here();
  void respond(HttpResponse response, bool keep_alive);
  void on_write(bool keep_alive, boost::beast::error_code ec, std::size_t bytes);
  void fail(boost::beast::error_code ec, const char* what);

  boost::beast::tcp_stream stream_;
  const std::shared_ptr<ServerContext> context_;
  std::string remote_address_;
  std::string client_key_;
  AddressLimits::Slot connection_slot_;  // until a WebSocket takes the socket
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  EngineRoute route_;
  OriginPolicy::Verdict origin_;  // the CORS headers of this request's answer
};

}  // namespace transport::socketio::detail

#pragma once
// One accepted TCP connection until it is upgraded: reads HTTP requests (bounded header and
// body, a read deadline), routes Socket.IO upgrades to a WebSocketSession, refuses what we do
// not serve, and answers the rest through the HTTP hook. Internal (includes Beast).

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

#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/detail/ServerContext.h"

namespace transport::socketio::detail {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, std::shared_ptr<ServerContext> context);

  // Starts reading; call once, from any thread.
  void run();

 private:
  void read_request();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void handle();
  HttpResponse call_hook();
  void respond(const HttpResponse& response, bool keep_alive);
  void on_write(bool keep_alive, boost::beast::error_code ec, std::size_t bytes);
  void fail(boost::beast::error_code ec, const char* what);

  boost::beast::tcp_stream stream_;
  const std::shared_ptr<ServerContext> context_;
  std::string remote_address_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace transport::socketio::detail

#pragma once
// One accepted TCP connection while it speaks HTTP: /healthz, /metrics, and the WebSocket
// upgrade on the room and chat paths, which hands the socket to a WsClient. Bounded header and
// body, a read deadline. Internal (includes Beast).

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>

#include "server/rooms/detail/ServiceContext.h"

namespace rooms_server::detail {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::beast::tcp_stream stream, const ServiceContext& context);
  void run();

 private:
  void read_request();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void respond(boost::beast::http::status status, std::string body, const char* content_type);
  void on_write(bool keep_alive, boost::beast::error_code ec, std::size_t bytes);

  boost::beast::tcp_stream stream_;
  const ServiceContext& context_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
};

}  // namespace rooms_server::detail

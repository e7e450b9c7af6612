#pragma once
// One client's WebSocket on the room or chat path: the upgrade, sign-in within its time-out,
// every frame read under the service's bounds and handed to the hub, one write in flight with a
// bounded queue. Lives on its own strand. Internal (includes Beast).

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <memory>
#include <string>

#include "server/rooms/ClientPort.h"
#include "server/rooms/detail/ServiceContext.h"

namespace rooms_server::detail {

class WsClient final : public ClientPort, public std::enable_shared_from_this<WsClient> {
 public:
  WsClient(boost::beast::tcp_stream stream, const ServiceContext& context, HubLane& lane);
  ~WsClient() override;

  // Accepts the upgrade `request` asked for.
  void run(boost::beast::http::request<boost::beast::http::string_body> request);

  void send(std::string frame) override;
  void close_with(std::string frame) override;

 private:
  void on_accept(boost::beast::error_code ec);
  void read_next();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void handle(const std::string& text);
  void sign_in(const protocol::rooms::Message& message);
  // Answers an error to a request this connection sent.
  void refuse(std::string_view request, std::string_view code, const std::string& why);
  // Tells the client why and closes.
  void end(std::string_view code, const std::string& why);
  void push(std::string frame);
  void write_next();
  void on_write(boost::beast::error_code ec, std::size_t bytes);
  void finish();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  const ServiceContext& context_;
  RoomsMetrics& metrics_;  // outlives the io_context, where a last handler may free this
  HubLane& lane_;
  boost::asio::steady_timer sign_in_timer_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  bool closing_ = false;  // the last frame is queued; nothing more is read or sent
  bool finished_ = false;
  bool signed_in_ = false;
  bool counted_ = false;
};

}  // namespace rooms_server::detail

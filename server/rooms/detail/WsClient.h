#pragma once
// One client's WebSocket on the room or chat path: the upgrade, sign-in within its time-out,
// every message read under the service's bounds and handed to the hub. Frames for the client
// wait in a bounded outbox that any thread may fill; one socket write takes all that wait.
// Lives on its own strand. Internal (includes Beast).

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/rooms/ClientPort.h"
#include "server/rooms/detail/ServiceContext.h"
#include "server/transport/socketio/SendQueue.h"
#include "server/transport/socketio/detail/WsConnection.h"

namespace rooms_server::detail {

class WsClient final : public ClientPort,
                       public transport::socketio::detail::WsConnection::Peer,
                       public std::enable_shared_from_this<WsClient> {
 public:
  using WsConnection = transport::socketio::detail::WsConnection;

  WsClient(boost::beast::tcp_stream stream, const ServiceContext& context, HubLane& lane);
  ~WsClient() override;

  // Accepts the upgrade `request` asked for.
  void run(boost::beast::http::request<boost::beast::http::string_body> request);

  void send(std::string frame) override;
  void close_with(std::string frame) override;

  // WsConnection::Peer
  void on_ws_text(WsConnection& ws, std::string_view text) override;
  void on_ws_binary(WsConnection& ws, std::string_view bytes) override;
  void on_ws_ended(WsConnection& ws, transport::socketio::CloseCause cause) override;
  void on_ws_gone(WsConnection& ws) override;
  void on_ws_written(std::size_t frames, std::size_t payload_bytes) override;

 private:
  void on_accept(boost::beast::error_code ec);
  void handle(std::string_view text);
  void sign_in(const protocol::rooms::Message& message);
  // Answers an error to a request this connection sent.
  void refuse(std::string_view request, std::string_view code, const std::string& why);
  // Tells the client why and closes.
  void end(std::string_view code, const std::string& why);
  // Queues `frame` and wakes the writer when it was idle; false when the outbox is closed.
  bool queue(std::string frame);
  // On this connection's strand.
  template <class Work>
  void on_strand(Work work);
  void finish();

  // Only until the upgrade is answered; the connection frames the socket itself from then on.
  std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> upgrade_;
  const boost::asio::any_io_executor executor_;
  const ServiceContext& context_;
  RoomsMetrics& metrics_;  // outlives the io_context, where a last handler may free this
  HubLane& lane_;
  boost::asio::steady_timer sign_in_timer_;
  transport::socketio::SendQueue outbox_;
  std::shared_ptr<WsConnection> connection_;
  bool finished_ = false;
  bool signed_in_ = false;
  bool counted_ = false;
};

}  // namespace rooms_server::detail

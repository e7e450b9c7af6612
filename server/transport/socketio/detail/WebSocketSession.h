#pragma once
// One Engine.IO 4 WebSocket session with its Socket.IO socket on the default namespace. Lives on
// its own strand: every state change and every Handler call for it runs there, in order. Beast
// answers the upgrade; from then on the session frames the TCP byte stream itself, so one
// socket write carries every frame queued when it starts. One write in flight, a bounded send
// queue, a read limit, a ping schedule and a handshake deadline.
// Internal to the server library (includes Beast).

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/socketio/Frame.h"
#include "server/transport/socketio/CloseCause.h"
#include "server/transport/socketio/Connection.h"
#include "server/transport/socketio/SendQueue.h"
#include "server/transport/socketio/TokenBucket.h"
#include "server/transport/socketio/WsFrameDecoder.h"
#include "server/transport/socketio/detail/ConnectionLink.h"
#include "server/transport/socketio/detail/ServerContext.h"

namespace transport::socketio::detail {

class WebSocketSession final : public ConnectionLink,
                               public std::enable_shared_from_this<WebSocketSession> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Clock = std::chrono::steady_clock;

  // `deadline`: when the upgrade and the namespace connect must be done.
  WebSocketSession(boost::beast::tcp_stream stream, std::shared_ptr<ServerContext> context,
                   std::string remote_address, Clock::time_point deadline);
  ~WebSocketSession() override;

  // Accepts the upgrade `request`; call on the stream's strand.
  void run(Request request);
  // Closes with "server shutting down"; from any thread.
  void shutdown();

  bool send_frame(std::string frame) override;
  void disconnect_by_server(std::string reason) override;
  bool is_open() const override { return open_.load(); }

 private:
  enum class State { accepting, awaiting_connect, connected, closing };
  using CloseCode = std::uint16_t;

  void on_accept(boost::beast::error_code ec);
  void on_deadline(boost::beast::error_code ec);

  void read_next();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void on_ws_event(const WsFrameDecoder::Event& event);
  void on_peer_close(CloseCode code);
  void handle_frame(std::string_view text);
  void on_engine_packet(const ludo::sio::EnginePacket& packet);
  void on_socket_packet(ludo::sio::SocketPacket packet);
  void on_namespace_connect(ludo::sio::ConnectPacket packet);

  void schedule_ping();
  void send_ping();

  // Queues a frame built on the strand; closes on overflow.
  void push(std::string frame);
  // Acts on a push made on the strand.
  void after_push(SendQueue::Push result);
  // Starts a write of every queued frame (within a byte budget) and pending control frame,
  // unless one is in flight.
  void write_next();
  void on_write(boost::beast::error_code ec, std::size_t bytes);

  // Ends the session now: the Handler hears `cause`, queued frames are dropped, the close frame
  // carries `code` and `reason`.
  void close_now(CloseCause cause, CloseCode code, const std::string& reason);
  // Ends the session once `last_frame` has been written, after what was queued before it
  // unless `drop` says to drop that.
  enum class Drop { nothing, queued };
  void close_after(CloseCause cause, std::string last_frame, Drop drop);
  // Sends the close frame; the socket closes once the peer answers or the teardown timer fires.
  void start_close(CloseCode code, const std::string& reason);
  // Ends the TCP connection once the close handshake is through.
  void finish_close();
  void close_socket();
  // Marks the session over and tells the Handler once.
  void end(CloseCause cause);

  // Runs a Handler call; a throwing handler closes this connection instead of the server.
  // True when it returned normally.
  template <class Call>
  bool call_handler(const char* what, Call&& call);

  void fail(boost::beast::error_code ec, const char* what);

  // A copy of the stream's strand, so other threads can post without touching the stream.
  const boost::asio::any_io_executor executor_;
  // Only for the upgrade handshake; afterwards the session owns `socket_`.
  std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> upgrade_;
  boost::asio::ip::tcp::socket socket_;
  const std::shared_ptr<ServerContext> context_;
  const std::uint64_t id_;
  const std::string sid_;
  const std::string remote_address_;
  const Clock::time_point deadline_;

  boost::asio::steady_timer ping_timer_;
  boost::asio::steady_timer deadline_timer_;
  boost::asio::steady_timer teardown_timer_;
  WsFrameDecoder decoder_;
  SendQueue queue_;
  TokenBucket bucket_;

  // The write in flight: its frames, their headers, and the buffers pointing at both.
  std::vector<std::string> batch_;
  std::string headers_;
  std::string control_out_;
  std::vector<boost::asio::const_buffer> buffers_;
  bool write_in_flight_ = false;
  bool close_in_write_ = false;
  // Control frames waiting for the next write: the answer to the latest ping, the close frame.
  std::string pong_;
  std::string close_frame_;

  State state_ = State::accepting;
  std::atomic<bool> open_{false};
  bool registered_ = false;
  bool counted_ = false;       // counted as an open connection in the metrics
  bool ended_ = false;
  bool close_when_drained_ = false;
  bool close_started_ = false;
  bool close_written_ = false;
  // The peer's close frame came, or it broke the protocol: once ours is written, nothing is left
  // to wait for.
  bool peer_done_ = false;
  bool awaiting_pong_ = false;
  std::uint64_t ping_generation_ = 0;
  ConnectionPtr connection_;
};

}  // namespace transport::socketio::detail

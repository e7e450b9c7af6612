#pragma once
// The Asio home of one EngineSession: its strand, its timers, the WebSocket it runs on or the
// poll it holds, and the probe of an upgrade. The strand is the executor of one of the server's
// io_contexts: each has a single thread, which keeps the session's work in order and apart as a
// strand object would, without its queue and lock on every completion. It does what the session asks (SessionActions) and
// feeds it what the sockets and requests bring, with one thing the session cannot know: the
// time. Internal (includes Asio).

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/transport/socketio/EngineSession.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/SessionActions.h"
#include "server/transport/socketio/SessionPort.h"
#include "server/transport/socketio/detail/ServerContext.h"
#include "server/transport/socketio/detail/WsConnection.h"

namespace transport::socketio::detail {

class SessionHost final : public SessionActions,
                          public SessionPort,
                          public WsConnection::Peer,
                          public std::enable_shared_from_this<SessionHost> {
 public:
  // Answers one polling request; called on the session's strand, once.
  using Answer = std::function<void(HttpResponse)>;

  // `executor` is the session's strand; its sockets must run on it. `slot` is the place the
  // session holds under its address's limit, given back when it leaves the registry.
  SessionHost(boost::asio::any_io_executor executor, std::shared_ptr<ServerContext> context,
              std::string remote_address, AddressLimits::Slot slot);

  const boost::asio::any_io_executor& executor() const { return executor_; }

  // From any thread; each runs on the session's strand. A session that cannot be registered
  // (the server is full or stopping) never starts: its socket is dropped, its request refused.
  // A socket's `connection_slot` is the place its TCP connection holds; it goes with the socket.
  void start_websocket(boost::asio::ip::tcp::socket socket, AddressLimits::Slot connection_slot);
  void start_polling(Answer answer);
  void poll(Answer answer);
  void post(std::string body, Answer answer);
  void attach_probe(boost::asio::ip::tcp::socket socket, AddressLimits::Slot connection_slot);
  void shutdown();

  // SessionPort
  bool send_frame(std::string frame) override;
  void disconnect_socket(std::string socket_id, std::string reason) override;

 private:
  // Creates the session and registers it; false when the registry refused it.
  bool open();
  void unregister();

  // SessionActions
  void write_websocket() override;
  void close_websocket(std::uint16_t code, std::string_view reason, bool after_outbox) override;
  void write_probe(std::string frame) override;
  void close_probe(std::uint16_t code, std::string_view reason) override;
  void adopt_probe() override;
  void answer_poll(std::string payload) override;
  void set_timer(Timer timer, std::chrono::milliseconds delay) override;
  void cancel_timer(Timer timer) override;
  void release() override;

  // WsConnection::Peer
  void on_ws_text(WsConnection& ws, std::string_view text) override;
  void on_ws_binary(WsConnection& ws, std::string_view bytes) override;
  void on_ws_ended(WsConnection& ws, CloseCause cause) override;
  void on_ws_gone(WsConnection& ws) override;
  void on_ws_written(std::size_t frames, std::size_t payload_bytes) override;
  WsConnection::Settings ws_settings() const;

  const boost::asio::any_io_executor executor_;
  const std::shared_ptr<ServerContext> context_;
  std::string remote_address_;            // until the session takes it
  AddressLimits::Slot slot_;
  std::optional<EngineSession> session_;  // made once this object is shared, for the port
  bool registered_ = false;

  std::shared_ptr<WsConnection> ws_;
  std::shared_ptr<WsConnection> probe_;
  // Polls waiting for their answer, oldest first (two at most, when they overlap): the session
  // answers the oldest; a refusal goes to the newest. A vector, as a deque would allocate for
  // every session, WebSocket ones included.
  std::vector<Answer> polls_;
  // Made when first set: a WebSocket session never needs the polling ones.
  std::array<std::unique_ptr<boost::asio::steady_timer>, SessionActions::kTimerCount> timers_;
  // A timer's wait that was already due when it was set again or cancelled must not run.
  std::array<std::uint64_t, SessionActions::kTimerCount> generations_{};
};

}  // namespace transport::socketio::detail

#pragma once
// One Engine.IO 4 session without sockets or clocks. Packets from its transports come in; what to
// write, answer, close and time goes out through SessionActions; the Socket.IO packets it carries
// go to its NamespaceSockets. It starts on long-polling or on a WebSocket, and a polling session
// may move to a WebSocket: the probe's "2probe" is answered "3probe", a poll held open is let go
// with a noop, and the probe's "5" makes it the session's transport. Everything runs on the
// session's strand, except the pushes into outbox().

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/socketio/CodecError.h"
#include "common/socketio/DecodeLimits.h"
#include "common/socketio/EnginePacket.h"
#include "server/transport/socketio/CloseCause.h"
#include "server/transport/socketio/Handler.h"
#include "server/transport/socketio/HttpMessage.h"
#include "server/transport/socketio/Metrics.h"
#include "server/transport/socketio/NamespaceSockets.h"
#include "server/transport/socketio/SendQueue.h"
#include "server/transport/socketio/ServerConfig.h"
#include "server/transport/socketio/SessionActions.h"
#include "server/transport/socketio/SessionPort.h"
#include "server/transport/socketio/TokenBucket.h"

namespace transport::socketio {

class EngineSession final : private NamespaceSockets::Engine {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Transport : std::uint8_t { polling, websocket };

  // `config`, `actions` and `metrics` outlive the session.
  EngineSession(const ServerConfig& config, std::string sid, std::string remote_address,
                std::atomic<std::uint64_t>& ids, Handler& handler, SessionActions& actions,
                std::weak_ptr<SessionPort> port, Metrics& metrics);

  const std::string& sid() const { return sid_; }
  Transport transport() const { return transport_; }
  bool ended() const { return ended_; }

  // Thread-safe. A push that returns SendQueue::Push::start_writer must be followed by flush()
  // on the strand; one that overflows by close_for_overflow().
  SendQueue& outbox() { return outbox_; }
  void flush();
  void close_for_overflow();

  // Opens the session: the open packet goes first. Over polling it answers the handshake
  // request, which the caller holds as the session's poll.
  void start(Transport transport);

  // Long-polling. A GET is answered with what the outbox holds, or held until it holds something
  // (answer_poll); a POST carries packets. Each returns the HTTP answer that is not a poll's
  // payload: a refusal, or "ok" for a POST.
  std::optional<HttpResponse> poll();
  HttpResponse post(std::string_view body, Clock::time_point now);

  // The session's WebSocket: a text or binary message, and its end.
  void receive_text(std::string_view text, Clock::time_point now);
  void receive_binary(std::string_view bytes, Clock::time_point now);
  void websocket_ended(CloseCause cause);

  // A WebSocket for this sid that would take over from polling. False, and it is to be closed,
  // unless the session is open on polling and probes no other.
  bool attach_probe();
  // A message on the probe: "2probe", then "5"; anything else ends the probe.
  void probe_message(std::string_view data, bool binary);
  void probe_ended();

  void timer_fired(SessionActions::Timer timer);
  // Connection::disconnect() of the socket `socket_id`.
  void disconnect_socket(const std::string& socket_id, const std::string& reason);
  void shutdown();

 private:
  enum class Probe : std::uint8_t { none, attached, answered };

  // NamespaceSockets::Engine
  void send(std::string frame) override;
  // Ends the session: the Handler hears `cause` for each socket; what was queued goes out first
  // when `after_outbox`, otherwise it is dropped. `code` and `reason` close a WebSocket.
  void close(CloseCause cause, std::uint16_t code, std::string reason, bool after_outbox) override;
  void refuse(const ludo::sio::CodecError& error) override;
  void namespace_connected() override;

  // An Engine.IO packet other than a message.
  void receive_packet(const ludo::sio::EnginePacket& packet);
  // Answers the held poll with what the outbox holds, or with a noop when it holds nothing and
  // `noop_when_empty`; otherwise the poll stays held.
  void answer_poll(bool noop_when_empty);
  // The last answer of a closed polling session: what is left, then the close packet.
  void answer_last_poll();
  void drop_probe(std::uint16_t code, std::string_view reason);
  void close_with(CloseCause cause, std::uint16_t code);

  const ServerConfig& config_;
  const std::string sid_;
  const std::uint64_t number_;  // names the session in the log, where its sid must not appear
  const std::string remote_address_;
  const ludo::sio::DecodeLimits limits_;
  SessionActions& actions_;
  Metrics& metrics_;
  SendQueue outbox_;
  TokenBucket bucket_;
  NamespaceSockets sockets_;
  std::vector<std::string> batch_;  // a poll's answer being built

  Transport transport_ = Transport::websocket;
  Probe probe_ = Probe::none;
  bool started_ = false;
  bool ended_ = false;
  bool poll_held_ = false;
  bool lingering_ = false;
  bool awaiting_pong_ = false;
  bool ever_connected_ = false;
};

}  // namespace transport::socketio

#pragma once
// What the socket-free EngineSession asks of the sockets and timers around it: the Asio session
// does it, a test records it. Every call comes on the session's strand.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace transport::socketio {

class SessionActions {
 public:
  enum class Timer : std::uint8_t {
    heartbeat,  // the next ping, or the pong it waits for
    handshake,  // the first namespace connect
    upgrade,    // a probed WebSocket must send its upgrade packet
    linger,     // a closed polling session waits for the poll that takes its last packets
  };
  static constexpr std::size_t kTimerCount = 4;

  virtual ~SessionActions() = default;

  // The outbox has frames for the session's WebSocket: its writer takes them until none is left.
  virtual void write_websocket() = 0;
  // Ends the session's WebSocket with `code`: once the outbox is written out, or at once (what is
  // queued is dropped, the write in flight still finishes).
  virtual void close_websocket(std::uint16_t code, std::string_view reason, bool after_outbox) = 0;

  // The WebSocket being probed for an upgrade: one frame on it, its end, and its promotion to
  // the session's WebSocket in place of polling.
  virtual void write_probe(std::string frame) = 0;
  virtual void close_probe(std::uint16_t code, std::string_view reason) = 0;
  virtual void adopt_probe() = 0;

  // Answers the poll (GET) held open with a polling payload.
  virtual void answer_poll(std::string payload) = 0;

  // Runs EngineSession::timer_fired(timer) after `delay`, in place of the same timer's last one.
  virtual void set_timer(Timer timer, std::chrono::milliseconds delay) = 0;
  virtual void cancel_timer(Timer timer) = 0;

  // A closed polling session has nothing left to answer: its sid can go.
  virtual void release() = 0;
};

}  // namespace transport::socketio

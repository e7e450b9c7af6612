#pragma once
// The app's Socket.IO client: services::SocketIo over Boost.Beast on a background thread, its
// own or one it shares with other clients (IoThread). Received events are handed to `deliver`
// (the app passes its frame-loop queue), one job per event in arrival order, so handlers run on the frame loop. A watch reopens a closed
// connection every watch period, with a fresh Engine.IO session. Nothing of Asio shows here.

#include <boost/json/object.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/net/Heartbeat.h"
#include "app/platform/net/IoThread.h"
#include "app/platform/services/SocketIo.h"

namespace net {

class SocketIoClient final : public services::SocketIo {
 public:
  using Deliver = std::function<void(std::function<void()>)>;

  struct Options {
    // How often the watch looks for a closed connection and reopens it.
    std::chrono::milliseconds watch_period{6'000};
    bool reconnect = true;
    // One connection attempt, TCP connect to namespace connect; keep it below the watch period.
    std::chrono::milliseconds connect_timeout{5'000};
    std::size_t max_queued_frames = 1024;
    std::size_t max_frame_bytes = 1'000'000;
    // The ping interval and time-out a server's handshake may ask for; others are refused.
    HeartbeatRange heartbeat;
    // The thread the connection runs on; empty: the client starts one of its own.
    std::shared_ptr<IoThread> io;
  };

  // `deliver` is called from the background thread and must be thread-safe.
  explicit SocketIoClient(Deliver deliver);
  SocketIoClient(Deliver deliver, Options options);
  // Closes. Nothing reaches `deliver` afterwards, and events still queued in `deliver` are not
  // handed to any handler. An own thread is joined (waiting at most about a second for the
  // close); on a shared one the close finishes there.
  ~SocketIoClient() override;
  // What the app's services hold to make its client (services::Services::socket_io).
  static services::SocketIoFactory factory();
  static services::SocketIoFactory factory(Options options);
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // Connects to `url` at once and keeps reconnecting until close(). A URL that is not
  // ws://host:port/path?query is logged and changes nothing. A second open() replaces the first.
  void open(const std::string& url, const boost::json::object& auth) override;
  // Stops the watch, sends the Socket.IO disconnect and closes the WebSocket.
  void close() override;

  // Handlers get the event's first argument when it is a JSON object, an empty object otherwise
  // (logged). Call on the frame loop.
  HandlerId on(const std::string& event, Handler handler) override;
  void off(const std::string& event, HandlerId id) override;

  // Sends 42["event",data]; dropped with a log line while not connected.
  void emit(const std::string& event, const boost::json::object& data) override;

  bool is_connected() const override;
  // The Engine.IO session id of the current connection; empty while down.
  std::string session_id() const override;

 private:
  class Impl;
  std::shared_ptr<IoThread> io_;  // first: the connection's work outlives the client on it
  std::shared_ptr<Impl> impl_;
};

}  // namespace net

#pragma once
// One Engine.IO 4 WebSocket session of the client, from TCP connect to close: the open
// handshake, the namespace connect with the auth payload, pongs to the server's pings, the
// silence rule (nothing heard for pingInterval + pingTimeout means the server is dead), and one
// write in flight. Every member runs on the io_context's one thread; the events fire there, and
// `closed` fires exactly once. Internal to ludo_net; Beast stays in the .cpp.

#include <boost/json/object.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/net/Heartbeat.h"
#include "app/platform/net/WsUrl.h"
#include "common/socketio/SocketPacket.h"

namespace boost::asio {
class io_context;
}

namespace net {

class ClientLink {
 public:
  struct Settings {
    // From the TCP connect to the namespace connect's answer.
    std::chrono::milliseconds connect_timeout{5'000};
    std::size_t max_queued_frames = 1024;
    std::size_t max_frame_bytes = 1'000'000;
    HeartbeatRange heartbeat;  // the ping interval and time-out a server may ask for
  };
  struct Events {
    std::function<void(const std::string& sid)> connected;  // the namespace connect was answered
    std::function<void(ludo::sio::EventPacket event)> event;
    std::function<void(const std::string& why)> closed;
  };

  ClientLink(boost::asio::io_context& io, WsUrl url, boost::json::object auth, Settings settings,
             Events events);
  ~ClientLink();
  ClientLink(const ClientLink&) = delete;
  ClientLink& operator=(const ClientLink&) = delete;

  // Starts connecting.
  void start();
  // Queues a frame; false (nothing sent) unless connected and the queue has room.
  bool send(std::string frame);
  // Sends the Socket.IO disconnect, then closes the WebSocket.
  void close();
  // Drops the connection at once, without a goodbye.
  void abort(const std::string& why);

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace net

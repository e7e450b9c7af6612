#pragma once
// A Socket.IO client over WebSocket: one connection to one server, per-event handlers, and a
// connection that reopens by itself. Handlers run on the frame loop, in arrival order.

#include <boost/json/object.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace services {

class SocketIo {
 public:
  // event name, data: the event's single JSON object argument
  using Handler = std::function<void(const std::string& event, const boost::json::object& data)>;
  using HandlerId = std::uint64_t;

  virtual ~SocketIo() = default;

  // Opens the connection to `url` ("ws://host:port/socket.io/?EIO=4&transport=websocket") with an
  // optional namespace auth payload, and keeps it open until close().
  virtual void open(const std::string& url, const boost::json::object& auth) = 0;
  virtual void close() = 0;

  virtual HandlerId on(const std::string& event, Handler handler) = 0;
  virtual void off(const std::string& event, HandlerId id) = 0;

  // Sends an event with one object argument; dropped (and logged) while the connection is down.
  virtual void emit(const std::string& event, const boost::json::object& data) = 0;

  virtual bool is_connected() const = 0;
  // The session id the server gave the current connection; empty while down.
  virtual std::string session_id() const = 0;
};

// Hands a received event's job to the frame loop; called from the client's own thread.
using Deliver = std::function<void(std::function<void()>)>;
// Makes the device's Socket.IO client (the app keeps one in its services).
using SocketIoFactory = std::function<std::unique_ptr<SocketIo>(Deliver deliver)>;

}  // namespace services

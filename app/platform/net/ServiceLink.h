#pragma once
// A signed-in connection to the room or chat service: opens the WebSocket, authenticates with
// the user id and token, then hands every message to its owner on the frame loop; tells it once
// when the connection ends and why. Nothing of Asio shows here.

#include <boost/json/object.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/platform/net/IoThread.h"
#include "app/platform/net/JsonSocket.h"
#include "app/platform/services/SocketIo.h"
#include "protocol/rooms/Wire.h"

namespace net {

class ServiceLink {
 public:
  enum class State { down, connecting, up };
  enum class End { connection_lost, authentication_refused };
  struct Events {
    std::function<void()> signed_in;
    std::function<void(const protocol::rooms::Message&)> message;
    // The connection ended without close() (refused, lost, or closed by the service).
    std::function<void(End)> ended;
  };

  // `url`: ws://host:port/path of the service. `io` empty: a thread of its own.
  ServiceLink(std::string url, std::shared_ptr<IoThread> io, services::Deliver deliver, Events events);

  // Connects and signs in; false (nothing done) unless down or the URL is bad (logged).
  bool connect(const std::string& user_id, const std::string& token);
  // Closes; no ended event follows.
  void close();
  // Sends one request; false (nothing sent) unless signed in.
  bool send(std::string_view type, boost::json::object fields);

  State state() const { return state_; }

 private:
  void on_opened(JsonSocket::ConnectionId id);
  void on_frame(JsonSocket::ConnectionId id, const std::string& frame);
  void on_closed(JsonSocket::ConnectionId id, const std::string& why);

  const std::string url_;
  Events events_;
  JsonSocket socket_;
  JsonSocket::ConnectionId current_ = 0;  // 0: none
  State state_ = State::down;
  End end_ = End::connection_lost;  // what the service said before it closed
  std::string user_id_;
  std::string token_;
};

}  // namespace net

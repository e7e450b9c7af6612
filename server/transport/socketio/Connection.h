#pragma once
// One client socket connected to one namespace. Shared with the Handler; every member is safe to
// call from any thread. Once the socket is gone, sends are refused and connected() is false, but
// the identity stays readable.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "common/socketio/CodecResult.h"

namespace transport::socketio {

class EventFrame;

namespace detail {
class ConnectionLink;
}

class Connection {
 public:
  struct Identity {
    std::uint64_t id = 0;        // unique within the process
    std::string sid;             // Engine.IO session id, shared by the session's sockets
    std::string socket_id;       // Socket.IO socket id
    std::string nsp = "/";       // the namespace
    boost::json::object auth;    // the namespace connect payload; empty when none was sent
    std::string remote_address;  // "address:port" of the peer
  };

  Connection(Identity identity, std::weak_ptr<detail::ConnectionLink> link);

  std::uint64_t id() const { return identity_.id; }
  const std::string& sid() const { return identity_.sid; }
  const std::string& socket_id() const { return identity_.socket_id; }
  const std::string& nsp() const { return identity_.nsp; }
  const boost::json::object& auth() const { return identity_.auth; }
  const std::string& remote_address() const { return identity_.remote_address; }

  // Sends the event `event` with `args` as its arguments. False, with a log line, when the frame
  // was not queued: the client is gone, its queue overflowed (which closes it), or the event
  // cannot be encoded (a reserved name, a number that is not finite).
  bool emit(const std::string& event, boost::json::array args);
  // The common case: one object argument, 42["event",{...}].
  bool emit(const std::string& event, boost::json::object data);
  // Sends an event encoded once for many connections (of the frame's namespace).
  bool emit(const EventFrame& frame);
  // Answers the client's event that asked for acknowledgement `ack_id`. False as for emit.
  bool ack(std::uint64_t ack_id, boost::json::array args);

  // Sends the Socket.IO disconnect of this namespace; the Handler sees on_disconnect with "server
  // namespace disconnect". A session left with no socket is closed once that has gone out.
  // `reason` goes to the log. Does nothing when already closed.
  void disconnect(const std::string& reason);
  bool connected() const;

  // A slot for the owner's state bound to this connection (the Handler may as well keep its
  // own map by id()). Replaces what was there.
  void set_user_data(std::shared_ptr<void> data);
  std::shared_ptr<void> user_data() const;
  template <class T>
  std::shared_ptr<T> user_data_as() const {
    return std::static_pointer_cast<T>(user_data());
  }

 private:
  // Queues `frame`, or logs why `what` was not sent.
  bool send(const std::string& what, ludo::sio::CodecResult<std::string> frame);

  const Identity identity_;
  const std::weak_ptr<detail::ConnectionLink> link_;
  mutable std::mutex user_mutex_;
  std::shared_ptr<void> user_data_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace transport::socketio

#pragma once
// What the game logic implements. For one connection the calls are serialised and in order:
// on_connect, then on_event for each event as it arrived, then on_disconnect once (only after an
// accepted on_connect). Calls for different connections may run at the same time on different
// server threads. Calls must not block for long, and must not call Server::stop().

#include <boost/json/array.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "server/transport/socketio/Connection.h"

namespace transport::socketio {

class Handler {
 public:
  virtual ~Handler() = default;

  // After the client's namespace connect (its auth payload is conn->auth()). Returns nothing to
  // accept, or the refusal message: the client gets CONNECT_ERROR with it and is closed.
  virtual std::optional<std::string> on_connect(const ConnectionPtr& conn) = 0;

  // One event; `ack_id` is set when the client waits for conn->ack(*ack_id, ...).
  virtual void on_event(const ConnectionPtr& conn, const std::string& event,
                        boost::json::array args, std::optional<std::uint64_t> ack_id) = 0;

  // The connection is gone; `reason` is socket.io's wording ("transport close", "ping timeout",
  // "client namespace disconnect", "server namespace disconnect", "server shutting down", ...)
  // or ours ("rate limit", "frame too large", "queue overflow", "parse error").
  virtual void on_disconnect(const ConnectionPtr& conn, const std::string& reason) = 0;
};

}  // namespace transport::socketio

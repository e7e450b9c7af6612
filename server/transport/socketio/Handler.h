#pragma once
// What the game logic implements. A connection is one client socket on one namespace
// (conn->nsp()); one Engine.IO session may carry several. For one connection the calls are
// serialised and in order: on_connect, then on_event for each event as it arrived, then
// on_disconnect once (only after an accepted on_connect). Calls for different connections may
// run at the same time on different server threads. Calls must not block for long, and must not
// call Server::stop().

#include <boost/json/array.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/transport/socketio/Connection.h"

namespace transport::socketio {

class Handler {
 public:
  virtual ~Handler() = default;

  // After the client's namespace connect (its auth payload is conn->auth()). Returns nothing to
  // accept, or the refusal message: the client gets CONNECT_ERROR with it; its session stays
  // open for another try until the handshake time-out passes.
  virtual std::optional<std::string> on_connect(const ConnectionPtr& conn) = 0;

  // One event; `ack_id` is set when the client waits for conn->ack(*ack_id, ...).
  virtual void on_event(const ConnectionPtr& conn, const std::string& event,
                        boost::json::array args, std::optional<std::uint64_t> ack_id) = 0;

  // An event that carried binary attachments (a BINARY_EVENT): `args` hold socket.io's
  // placeholders, {"_placeholder":true,"num":i}, where attachment i went. By default it goes to
  // on_event as it is, so a handler that reads JSON only sees the placeholders and refuses them
  // as it refuses any value of the wrong type.
  virtual void on_binary_event(const ConnectionPtr& conn, const std::string& event,
                               boost::json::array args, std::vector<std::string> /*attachments*/,
                               std::optional<std::uint64_t> ack_id) {
    on_event(conn, event, std::move(args), ack_id);
  }

  // The connection is gone; `reason` is socket.io's wording ("transport close", "ping timeout",
  // "client namespace disconnect", "server namespace disconnect", "server shutting down", ...)
  // or ours ("rate limit", "frame too large", "queue overflow", "parse error").
  virtual void on_disconnect(const ConnectionPtr& conn, const std::string& reason) = 0;
};

}  // namespace transport::socketio

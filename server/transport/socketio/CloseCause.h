#pragma once
// Why a session or one of its namespace sockets ended: one value per close path, so metrics
// count them and the Handler gets one fixed wording per cause.

#include <cstddef>
#include <string_view>

namespace transport::socketio {

enum class CloseCause : std::size_t {
  transport_close,    // the client closed the WebSocket or the TCP connection
  client_disconnect,  // the client sent a Socket.IO disconnect (the session stays)
  server_disconnect,  // Connection::disconnect() of the session's last socket
  ping_timeout,
  handshake_timeout,
  frame_too_large,
  rate_limit,
  queue_overflow,
  parse_error,      // a frame the codec refused
  transport_error,  // a read or write failed, or two polls overlapped
  handler_error,    // a Handler call threw
  shutdown,         // Server::stop()
};
inline constexpr std::size_t kCloseCauseCount = 12;

// The reason handed to Handler::on_disconnect ("transport close", "rate limit", ...).
std::string_view close_reason(CloseCause cause);
// The Prometheus label value ("transport_close", "rate_limit", ...).
std::string_view close_label(CloseCause cause);

}  // namespace transport::socketio

/*
 * Looks up the fixed texts for a close cause in one table indexed by the enum's value. Rows must
 * follow the order of CloseCause: a swapped pair compiles and mislabels both causes, and a row too
 * few leaves empty texts at the end.
 */
#include "server/transport/socketio/CloseCause.h"

#include <array>

namespace transport::socketio {

namespace {

struct Names {
  std::string_view reason;
  std::string_view label;
};

// socket.io's own wording where it has one, so handlers ported from it read the same.
constexpr std::array<Names, kCloseCauseCount> kNames{{
    {"transport close", "transport_close"},
    {"client namespace disconnect", "client_disconnect"},
    {"server namespace disconnect", "server_disconnect"},
    {"ping timeout", "ping_timeout"},
    {"handshake timeout", "handshake_timeout"},
    {"frame too large", "frame_too_large"},
    {"rate limit", "rate_limit"},
    {"queue overflow", "queue_overflow"},
    {"parse error", "parse_error"},
    {"transport error", "transport_error"},
    {"server error", "handler_error"},
    {"server shutting down", "shutdown"},
}};

}  // namespace

std::string_view close_reason(CloseCause cause) {
  return kNames[static_cast<std::size_t>(cause)].reason;
}

// Can differ from the reason by more than underscores: handler_error has the reason "server
// error".
std::string_view close_label(CloseCause cause) {
  return kNames[static_cast<std::size_t>(cause)].label;
}

}  // namespace transport::socketio

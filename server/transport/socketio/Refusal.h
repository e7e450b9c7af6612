#pragma once
// Why a new Engine.IO session, or a new TCP connection, was refused: one value per limit, counted
// in the metrics and answered with its own HTTP status.

#include <cstddef>
#include <string_view>

#include "server/transport/socketio/HttpMessage.h"

namespace transport::socketio {

enum class Refusal : std::size_t {
  server_full,          // max_connections sessions are open
  address_connections,  // this address has max_connections_per_address open
  address_handshakes,   // this address opened sessions faster than its handshake rate
  address_sockets,      // this address has max_sockets_per_address TCP connections open
};
inline constexpr std::size_t kRefusalCount = 4;

// The Prometheus label value ("server_full", ...).
std::string_view refusal_label(Refusal refusal);
// The answer to the refused handshake: 503 when the server is full, 429 (with Retry-After) when
// one address asks too much; the body says which.
HttpResponse refusal_response(Refusal refusal);

}  // namespace transport::socketio

#pragma once
// Raw HTTP bytes read as the servers read them, one request after another as a client on one
// connection sends them, for the fuzz targets of HTTP routes.

#include <cstddef>
#include <optional>
#include <string_view>

#include "server/transport/socketio/HttpMessage.h"

namespace fuzzing {

// The next request of `raw`, which loses the bytes it took; nothing when none parses within the
// servers' header limit and `max_body_bytes`.
std::optional<transport::socketio::HttpRequest> next_request(std::string_view& raw, std::size_t max_body_bytes);

}  // namespace fuzzing

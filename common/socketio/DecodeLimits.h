#pragma once
// Bounds every decoder applies to text from a peer, so a hostile frame costs at most this much.

#include <cstddef>

namespace ludo::sio {

struct DecodeLimits {
  // Largest frame accepted, in bytes; the default is socket.io's own maxHttpBufferSize.
  std::size_t max_frame_bytes = 1'000'000;
  // Deepest nesting of arrays and objects accepted in a JSON payload.
  std::size_t max_json_depth = 32;
  // Most binary attachments one BINARY_EVENT or BINARY_ACK may announce.
  std::size_t max_attachments = 16;
};

}  // namespace ludo::sio

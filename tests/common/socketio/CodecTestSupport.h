#pragma once
// Readable failure output for the codec tests: packets print as their wire text, error kinds by
// name.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/socketio/CodecError.h"
#include "common/socketio/SocketPacket.h"

namespace ludo::sio {

inline void PrintTo(CodecErrc code, std::ostream* out) {
  switch (code) {
    case CodecErrc::too_large: *out << "too_large"; return;
    case CodecErrc::truncated: *out << "truncated"; return;
    case CodecErrc::malformed: *out << "malformed"; return;
    case CodecErrc::unsupported: *out << "unsupported"; return;
    case CodecErrc::invalid_argument: *out << "invalid_argument"; return;
  }
}

// The packet as the encoder writes it, or why it would not.
inline std::string wire_text(const SocketPacket& packet) {
  auto text = encode_socket_packet(packet);
  return text ? text.value() : "<not encodable: " + text.error().message + ">";
}

}  // namespace ludo::sio

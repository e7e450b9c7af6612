#pragma once
// Engine.IO protocol 4 packets as text: one type digit, then the data. Over WebSocket one text
// frame is one packet; a long-polling body joins several (see Payload.h).

#include <string>
#include <string_view>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"

namespace ludo::sio {

enum class EngineType : char {
  open = '0',     // data: the handshake JSON (see Handshake.h)
  close = '1',    // no data
  ping = '2',     // data: empty, or "probe" for the upgrade probe
  pong = '3',     // data: what the ping carried
  message = '4',  // data: a Socket.IO packet (see SocketPacket.h)
  upgrade = '5',  // no data
  noop = '6',     // no data
};

struct EnginePacket {
  EngineType type = EngineType::noop;
  std::string data;

  bool operator==(const EnginePacket&) const = default;
};

// The frame text: the type digit followed by the data. The data must be valid UTF-8 and empty for
// close, upgrade and noop, as every packet that decode_engine_packet returns is.
std::string encode_engine_packet(const EnginePacket& packet);

// Reads one text packet (a WebSocket text frame, or one packet of a polling payload). Refuses a frame longer than limits.max_frame_bytes before looking
// at it (too_large), an empty frame (truncated), text that is not UTF-8 or has an unknown type
// digit or carries data on close, upgrade or noop (malformed), and base64 binary packets, which
// only polling payloads carry (unsupported).
CodecResult<EnginePacket> decode_engine_packet(std::string_view frame, const DecodeLimits& limits);

}  // namespace ludo::sio

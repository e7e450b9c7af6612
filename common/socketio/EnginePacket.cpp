#include "common/socketio/EnginePacket.h"

#include <cassert>
#include <utility>

#include "common/socketio/CodecText.h"

namespace ludo::sio {

namespace {

using detail::malformed;
using detail::truncated;

// Close, upgrade and noop carry nothing: their names, for the refusal when they do; null otherwise.
const char* dataless_name(EngineType type) {
  switch (type) {
    case EngineType::close: return "CLOSE";
    case EngineType::upgrade: return "UPGRADE";
    case EngineType::noop: return "NOOP";
    default: return nullptr;
  }
}

}  // namespace

std::string encode_engine_packet(const EnginePacket& packet) {
  assert(dataless_name(packet.type) == nullptr || packet.data.empty());
  assert(detail::is_valid_utf8(packet.data));
  std::string frame;
  frame.reserve(packet.data.size() + 1);
  frame += static_cast<char>(packet.type);
  frame += packet.data;
  return frame;
}

CodecResult<EnginePacket> decode_engine_packet(std::string_view frame, const DecodeLimits& limits) {
  if (auto too_large = detail::check_size(frame, limits, "frame")) return std::move(*too_large);
  if (frame.empty()) return truncated("empty frame");
  if (!detail::is_valid_utf8(frame)) return malformed("frame is not valid UTF-8");
  // Engine.IO 4 sends binary data as binary WebSocket messages; 'b' and base64 belong in polling
  // payloads (see Payload.h), and in a text frame only Engine.IO 3 wrote them.
  if (frame.front() == 'b') {
    return CodecError{CodecErrc::unsupported, "base64 binary packets belong in polling payloads"};
  }
  if (frame.front() < '0' || frame.front() > '6') {
    return malformed("unknown Engine.IO packet type " + detail::describe_char(frame.front()));
  }
  EnginePacket packet{static_cast<EngineType>(frame.front()), std::string(frame.substr(1))};
  if (const char* name = dataless_name(packet.type); name != nullptr && !packet.data.empty()) {
    return malformed(std::string(name) + " packet carries data");
  }
  return packet;
}

}  // namespace ludo::sio

// Text as a peer's Engine.IO/Socket.IO frame and as a long-polling body. A frame that decodes
// and encodes again must decode to the same frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/socketio/Frame.h"
#include "common/socketio/Payload.h"

namespace {

namespace sio = ludo::sio;

const sio::DecodeLimits kLimits{.max_frame_bytes = 64 * 1024, .max_json_depth = 32, .max_attachments = 16};

sio::CodecResult<std::string> encode(const sio::Frame& frame) {
  if (const auto* engine = std::get_if<sio::EnginePacket>(&frame)) return sio::encode_engine_packet(*engine);
  return sio::encode_frame(std::get<sio::SocketPacket>(frame));
}

void round_trip(std::string_view text) {
  const auto first = sio::decode_frame(text, kLimits);
  if (!first) return;
  // Attachments, and what only a server sends, are refused by the encoder: nothing to compare.
  const auto encoded = encode(first.value());
  if (!encoded) return;
  const auto second = sio::decode_frame(encoded.value(), kLimits);
  if (!second || !(second.value() == first.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  round_trip(text);
  sio::PayloadReader body(text);
  for (auto packet = body.next(); packet && packet.value(); packet = body.next()) {
    if (!packet.value()->binary) round_trip(packet.value()->data);
  }
  return 0;
}

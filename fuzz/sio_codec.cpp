// Text as a peer's Engine.IO/Socket.IO frame and as a long-polling body. A frame that decodes
// and encodes again must decode to the same frame.
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/socketio/Frame.h"
#include "common/socketio/Payload.h"

namespace {

namespace sio = ludo::sio;

const sio::DecodeLimits kLimits{.max_frame_bytes = 64 * 1024, .max_json_depth = 32, .max_attachments = 16};

// Boost.JSON 1.81 reads some numbers an ulp or two off, its own text of them included, so a
// frame holding such a number cannot come back equal; it is decoded and encoded all the same.
bool numbers_read_back(const boost::json::value& value) {
  if (value.is_double()) return boost::json::parse(boost::json::serialize(value)) == value;
  if (const auto* array = value.if_array()) return std::all_of(array->begin(), array->end(), numbers_read_back);
  if (const auto* object = value.if_object()) {
    return std::all_of(object->begin(), object->end(), [](const auto& member) { return numbers_read_back(member.value()); });
  }
  return true;
}

bool numbers_read_back(const sio::Frame& frame) {
  const auto* packet = std::get_if<sio::SocketPacket>(&frame);
  if (packet == nullptr) return true;
  if (const auto* connect = std::get_if<sio::ConnectPacket>(packet)) return !connect->data || numbers_read_back(*connect->data);
  if (const auto* event = std::get_if<sio::EventPacket>(packet)) return numbers_read_back(event->args);
  if (const auto* ack = std::get_if<sio::AckPacket>(packet)) return numbers_read_back(ack->args);
  if (const auto* refusal = std::get_if<sio::ConnectErrorPacket>(packet)) return !refusal->data || numbers_read_back(*refusal->data);
  return true;
}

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
  if (!second || (numbers_read_back(first.value()) && !(second.value() == first.value()))) std::abort();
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

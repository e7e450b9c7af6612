#include "common/socketio/Frame.h"

#include <utility>

#include "common/socketio/CodecText.h"

namespace ludo::sio {

CodecResult<Frame> decode_frame(std::string_view frame, const DecodeLimits& limits) {
  // Most frames are messages: their Socket.IO packet is read in place, without the copy an
  // EnginePacket would make. Nothing the Engine.IO reader refuses gets through: the size is
  // checked here, and text that is not UTF-8 by the JSON reader and the namespace check.
  if (!frame.empty() && frame.front() == static_cast<char>(EngineType::message)) {
    if (auto too_large = detail::check_size(frame, limits, "frame")) return std::move(*too_large);
    auto socket = decode_socket_packet(frame.substr(1), limits);
    if (!socket) return socket.error();
    return Frame{std::move(socket).value()};
  }
  auto engine = decode_engine_packet(frame, limits);
  if (!engine) return engine.error();
  if (engine.value().type != EngineType::message) return Frame{std::move(engine).value()};
  auto socket = decode_socket_packet(engine.value().data, limits);
  if (!socket) return socket.error();
  return Frame{std::move(socket).value()};
}

CodecResult<std::string> encode_frame(const SocketPacket& packet) {
  auto text = encode_socket_packet(packet);
  if (!text) return text;
  return encode_engine_packet(EnginePacket{EngineType::message, std::move(text).value()});
}

}  // namespace ludo::sio

#include "common/socketio/Frame.h"

#include <utility>

namespace ludo::sio {

CodecResult<Frame> decode_frame(std::string_view frame, const DecodeLimits& limits) {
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

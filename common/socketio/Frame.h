#pragma once
// One WebSocket text frame read through both layers at once: what a connection's read loop needs.

#include <string>
#include <string_view>
#include <variant>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"
#include "common/socketio/EnginePacket.h"
#include "common/socketio/SocketPacket.h"

namespace ludo::sio {

// An Engine.IO control packet (open, close, ping, pong, upgrade, noop), or the Socket.IO packet
// an Engine.IO message carried. Never an EnginePacket of type message.
using Frame = std::variant<EnginePacket, SocketPacket>;

// Decodes a frame with decode_engine_packet, then a message's data with decode_socket_packet;
// the first refusal of either comes back.
CodecResult<Frame> decode_frame(std::string_view frame, const DecodeLimits& limits);

// The frame that carries `packet` as an Engine.IO message (42["x"] for an event "x"); refused
// as encode_socket_packet refuses.
CodecResult<std::string> encode_frame(const SocketPacket& packet);

}  // namespace ludo::sio

#pragma once
// The Engine.IO open packet: the server writes it as the first frame of a connection, the client
// reads it to learn its session id and the heartbeat it must keep, for example
//   0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"
#include "common/socketio/EnginePacket.h"

namespace ludo::sio {

struct Handshake {
  std::string sid;
  std::vector<std::string> upgrades;  // empty over WebSocket only
  std::chrono::milliseconds ping_interval{25'000};
  std::chrono::milliseconds ping_timeout{20'000};
  std::uint64_t max_payload = 1'000'000;

  bool operator==(const Handshake&) const = default;
};

// The whole open frame, keys in socket.io's order. invalid_argument for what decode_handshake
// would refuse: an empty sid, an interval or time-out that is not positive, a maxPayload past
// int64, text that is not UTF-8.
CodecResult<std::string> encode_handshake(const Handshake& handshake);

// Reads an open packet (as decode_engine_packet returns it). Refuses a missing payload (truncated),
// another packet type, and a payload that is not a JSON object with a non-empty "sid"
// text, an "upgrades" array of texts, positive integer "pingInterval" and "pingTimeout" and a
// non-negative integer "maxPayload" (malformed). Other keys are ignored.
CodecResult<Handshake> decode_handshake(const EnginePacket& open, const DecodeLimits& limits);

}  // namespace ludo::sio

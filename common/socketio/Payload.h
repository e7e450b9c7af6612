#pragma once
// Engine.IO 4 long-polling bodies: the packets of one request or one answer joined by the record
// separator (0x1E). A text packet reads as over WebSocket (EnginePacket.h); binary data travels as
// 'b' followed by its standard Base64.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/socketio/CodecResult.h"

namespace ludo::sio {

inline constexpr char kRecordSeparator = '\x1e';

// The body that carries `packets` (text packets, as encode_engine_packet writes them).
std::string encode_payload(const std::vector<std::string>& packets);

struct PayloadPacket {
  bool binary = false;
  std::string data;  // the text packet, or the bytes of binary data

  bool operator==(const PayloadPacket&) const = default;
};

// Reads a body packet by packet, so a long body is handled as it is read and the reader of it can
// stop early (a rate limit, a refusal) without decoding the rest.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view body) : rest_(body) {}

  // The next packet, or nothing at the end of the body. Refuses an empty body or an empty packet
  // (truncated) and binary data that is not padded standard Base64 (malformed); the text of a
  // text packet is checked by its own decoder. Nothing more comes after a refusal.
  CodecResult<std::optional<PayloadPacket>> next();

 private:
  std::string_view rest_;
  bool more_ = true;  // another packet is due
  bool started_ = false;
};

}  // namespace ludo::sio

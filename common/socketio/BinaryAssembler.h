#pragma once
// A BINARY_EVENT or BINARY_ACK travels as its text packet followed by one binary message per
// attachment (a binary WebSocket message, or a base64 packet of a polling payload). This joins
// them, one connection's packets in the order they came: a packet that still awaits attachments
// is kept until its last one has arrived.

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"
#include "common/socketio/SocketPacket.h"

namespace ludo::sio {

class BinaryAssembler {
 public:
  explicit BinaryAssembler(const DecodeLimits& limits);

  // A packet as decode_socket_packet returned it. It comes straight back unless it awaits
  // attachments; then nothing comes back, and the next binary messages are its own. Refuses any
  // packet while one is still waiting (malformed: socket.io peers never interleave them).
  CodecResult<std::optional<SocketPacket>> take_packet(SocketPacket packet);

  // One binary message: the waiting packet once this was its last attachment, nothing while more
  // are due. Refuses a message when no packet waits for one (malformed), and attachments that
  // together pass limits.max_frame_bytes (too_large). After a refusal nothing is kept.
  CodecResult<std::optional<SocketPacket>> take_attachment(std::string_view bytes);

  bool waiting() const { return waiting_.has_value(); }

 private:
  const DecodeLimits limits_;
  std::optional<SocketPacket> waiting_;
  std::size_t received_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace ludo::sio

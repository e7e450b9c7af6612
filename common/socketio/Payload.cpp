/*
 * Joins packets into one polling body, and splits a body again at its separators, one packet per
 * call of next(). The reader keeps a view of the body, so the body's text must outlive it.
 */
#include "common/socketio/Payload.h"

#include "common/socketio/CodecText.h"

namespace ludo::sio {

std::string encode_payload(const std::vector<std::string>& packets) {
  // Three packets need two separators; an empty list is handled apart because 0 - 1 would wrap
  // around.
  std::size_t size = packets.empty() ? 0 : packets.size() - 1;
  for (const auto& packet : packets) size += packet.size();
  std::string body;
  body.reserve(size);
  for (const auto& packet : packets) {
    if (!body.empty()) body += kRecordSeparator;
    body += packet;
  }
  return body;
}

CodecResult<std::optional<PayloadPacket>> PayloadReader::next() {
  if (!more_) return std::optional<PayloadPacket>();
  const auto end = rest_.find(kRecordSeparator);
  const std::string_view packet = rest_.substr(0, end);
  // A separator promises one more packet, even at the very end of the body.
  more_ = end != std::string_view::npos;
  // After "4a" and a final separator, rest_ is empty but more_ stays true, so the next call
  // refuses an empty packet.
  rest_ = more_ ? rest_.substr(end + 1) : std::string_view();
  const bool whole_body = !started_ && !more_;
  started_ = true;
  if (packet.empty()) {
    // Clearing more_ makes later calls report the end of the body.
    more_ = false;
    return detail::truncated(whole_body ? "empty polling payload" : "empty packet in a polling payload");
  }
  if (packet.front() != 'b') {
    return std::optional<PayloadPacket>(PayloadPacket{false, std::string(packet)});
  }
  auto bytes = detail::from_base64(packet.substr(1));
  if (!bytes) {
    more_ = false;
    return detail::malformed("binary packet in a polling payload is not standard Base64");
  }
  return std::optional<PayloadPacket>(PayloadPacket{true, std::move(*bytes)});
}

}  // namespace ludo::sio

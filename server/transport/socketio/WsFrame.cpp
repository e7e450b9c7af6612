/*
 * Builds server frames as bytes: write_ws_header encodes the opcode and length, ws_control_frame
 * puts a payload behind it, and ws_close_frame first makes that payload from a code and a clipped
 * reason.
 */
#include "server/transport/socketio/WsFrame.h"

#include <cassert>

namespace transport::socketio {

namespace {

constexpr std::size_t kMaxControlPayload = 125;
// The close code takes the first two payload bytes.
constexpr std::size_t kMaxCloseReason = kMaxControlPayload - 2;

std::string_view clip_reason(std::string_view reason) {
  if (reason.size() <= kMaxCloseReason) return reason;
  // A three-byte character at offsets 121 to 123 would be split by a cut at 123; end backs up to
  // 121 and drops it whole.
  std::size_t end = kMaxCloseReason;
  // Back up over UTF-8 continuation bytes so the cut is between characters.
  while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0U) == 0x80U) --end;
  return reason.substr(0, end);
}

}  // namespace

std::size_t write_ws_header(char* out, WsOpcode opcode, std::size_t payload_bytes) {
  out[0] = static_cast<char>(0x80U | static_cast<unsigned>(opcode));
  if (payload_bytes < 126) {
    out[1] = static_cast<char>(payload_bytes);
    return 2;
  }
  if (payload_bytes <= 0xFFFF) {
    // 126 announces a 16-bit length, high byte first: 300 bytes give 126, 0x01, 0x2C.
    out[1] = static_cast<char>(126);
    out[2] = static_cast<char>(payload_bytes >> 8U);
    out[3] = static_cast<char>(payload_bytes & 0xFFU);
    return 4;
  }
  out[1] = static_cast<char>(127);
  const auto length = static_cast<std::uint64_t>(payload_bytes);
  for (int i = 0; i < 8; ++i) out[2 + i] = static_cast<char>((length >> (8 * (7 - i))) & 0xFFU);
  return kMaxWsHeaderBytes;
}

std::string ws_control_frame(WsOpcode opcode, std::string_view payload) {
  assert(payload.size() <= kMaxControlPayload);
  // Two bytes are enough, as a control payload stays below 126.
  std::string frame(2, '\0');
  write_ws_header(frame.data(), opcode, payload.size());
  frame.append(payload);
  return frame;
}

std::string ws_close_frame(std::uint16_t code, std::string_view reason) {
  std::string payload;
  payload.push_back(static_cast<char>(code >> 8U));
  payload.push_back(static_cast<char>(code & 0xFFU));
  payload.append(clip_reason(reason));
  return ws_control_frame(WsOpcode::close, payload);
}

}  // namespace transport::socketio

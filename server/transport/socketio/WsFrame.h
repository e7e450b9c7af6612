#pragma once
// The server's side of WebSocket framing: what it writes (unmasked, whole frames, FIN set) and
// the opcodes and close codes both directions use. No extensions are ever negotiated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace transport::socketio {

enum class WsOpcode : std::uint8_t {
  continuation = 0x0,
  text = 0x1,
  binary = 0x2,
  close = 0x8,
  ping = 0x9,
  pong = 0xA,
};

namespace ws_close {
inline constexpr std::uint16_t normal = 1000;
inline constexpr std::uint16_t going_away = 1001;
inline constexpr std::uint16_t protocol_error = 1002;
inline constexpr std::uint16_t unknown_data = 1003;
inline constexpr std::uint16_t no_status = 1005;  // never on the wire: a close frame without a code
inline constexpr std::uint16_t bad_payload = 1007;
inline constexpr std::uint16_t policy_error = 1008;
inline constexpr std::uint16_t too_big = 1009;
inline constexpr std::uint16_t internal_error = 1011;
inline constexpr std::uint16_t try_again_later = 1013;
}  // namespace ws_close

// The longest header a server frame needs: 2 bytes, then a 64-bit length.
inline constexpr std::size_t kMaxWsHeaderBytes = 10;

// Writes the header of one final, unmasked frame of `payload_bytes` into `out` (room for
// kMaxWsHeaderBytes); returns how many bytes it took.
std::size_t write_ws_header(char* out, WsOpcode opcode, std::size_t payload_bytes);

// A whole control frame (ping, pong, close); `payload` holds at most 125 bytes.
std::string ws_control_frame(WsOpcode opcode, std::string_view payload);

// A close frame with `code` and `reason`, the reason cut between characters to the 123 bytes a
// close frame has room for.
std::string ws_close_frame(std::uint16_t code, std::string_view reason);

}  // namespace transport::socketio

/*
 * Turns a stream of received bytes into WebSocket events. Input enters through prepare and commit,
 * or feed, and next takes frames from that same buffer, unmasking them in place and joining
 * fragments in a second one. An incomplete frame stays unread until more bytes arrive. Event data
 * points into the decoder's own strings, so a caller must be done with it before calling prepare,
 * feed or next again.
 */
#include "server/transport/socketio/WsFrameDecoder.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <utility>

#include "common/socketio/CodecText.h"
#include "server/transport/socketio/WsFrame.h"

namespace transport::socketio {

namespace {

// Input kept between messages; a bigger buffer left by a large message is given back.
constexpr std::size_t kKeptInputBytes = 64 * 1024;
constexpr std::size_t kMaxControlPayload = 125;

bool is_known(unsigned opcode) {
  switch (static_cast<WsOpcode>(opcode)) {
    case WsOpcode::continuation:
    case WsOpcode::text:
    case WsOpcode::binary:
    case WsOpcode::close:
    case WsOpcode::ping:
    case WsOpcode::pong:
      return true;
  }
  return false;
}

// Codes a peer may send in a close frame.
bool is_sendable_close_code(unsigned code) {
  if (code >= 3000 && code <= 4999) return true;
  // 1004 is reserved, while 1005 and 1006 only stand for a missing code or a lost connection and
  // never travel in a frame.
  return code >= 1000 && code <= 1014 && code != 1004 && code != 1005 && code != 1006;
}

// XORs eight bytes at a time with the key written twice. Steps of eight keep the key's phase, so
// the tail can still index it by i % 4; memcpy avoids unaligned access.
void unmask(char* data, std::size_t size, const std::array<unsigned char, 4>& key) {
  std::size_t i = 0;
  if (size >= 8) {
    std::uint64_t wide = 0;
    unsigned char repeated[8];
    for (std::size_t j = 0; j < 8; ++j) repeated[j] = key[j % 4];
    std::memcpy(&wide, repeated, 8);
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      word ^= wide;
      std::memcpy(data + i, &word, 8);
    }
  }
  for (; i < size; ++i) data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ key[i % 4]);
}

}  // namespace

WsFrameDecoder::WsFrameDecoder(std::size_t max_message_bytes) : max_message_bytes_(max_message_bytes) {}

std::span<char> WsFrameDecoder::prepare(std::size_t bytes) {
  if (consumed_ == filled_) {
    consumed_ = filled_ = 0;
    if (input_.size() > kKeptInputBytes && bytes <= kKeptInputBytes) {
      input_.clear();
      input_.shrink_to_fit();
    }
  } else if (consumed_ > 0) {
    // Moves the unread rest to the front, so the buffer grows with what is pending, not with all
    // that was ever received.
    std::memmove(input_.data(), input_.data() + consumed_, filled_ - consumed_);
    filled_ -= consumed_;
    consumed_ = 0;
  }
  if (input_.size() < filled_ + bytes) input_.resize(filled_ + bytes);
  // The space does not count as input until commit, so a short read commits only what arrived.
  return {input_.data() + filled_, bytes};
}

void WsFrameDecoder::commit(std::size_t bytes) { filled_ += bytes; }

void WsFrameDecoder::feed(std::string_view bytes) {
  const auto room = prepare(bytes.size());
  std::memcpy(room.data(), bytes.data(), bytes.size());
  commit(bytes.size());
}

std::optional<WsFrameDecoder::Event> WsFrameDecoder::next() {
  // A loop rather than a call per fragment, so a run of tiny fragments costs no stack.
  for (;;) {
    if (refused_) return std::nullopt;
    const std::size_t available = filled_ - consumed_;
    if (available < 2) return std::nullopt;
    const auto* head = reinterpret_cast<const unsigned char*>(input_.data() + consumed_);
    const bool fin = (head[0] & 0x80U) != 0;
    const unsigned opcode = head[0] & 0x0FU;
    const bool masked = (head[1] & 0x80U) != 0;
    const unsigned short_length = head[1] & 0x7FU;

    // These checks need only the first two bytes, so a bad frame is refused without waiting for
    // its payload.
    if ((head[0] & 0x70U) != 0) return refuse(ws_close::protocol_error, "reserved bits set");
    if (!is_known(opcode)) return refuse(ws_close::protocol_error, fmt::format("unknown opcode {}", opcode));
    if (!masked) return refuse(ws_close::protocol_error, "client frames must be masked");
    const auto op = static_cast<WsOpcode>(opcode);
    const bool control = (opcode & 0x8U) != 0;
    if (control && (!fin || short_length > kMaxControlPayload)) {
      return refuse(ws_close::protocol_error, "control frames must be whole and at most 125 bytes");
    }
    if (op == WsOpcode::continuation && !in_message_) {
      return refuse(ws_close::protocol_error, "continuation frame without a message to continue");
    }
    if ((op == WsOpcode::text || op == WsOpcode::binary) && in_message_) {
      return refuse(ws_close::protocol_error, "new message before the last one was finished");
    }

    const std::size_t length_bytes = short_length == 126 ? 2 : short_length == 127 ? 8 : 0;
    // Two fixed bytes, the extended length, then the four-byte mask: a payload of 300 bytes makes
    // 2 + 2 + 4 = 8.
    const std::size_t header_bytes = 2 + length_bytes + 4;
    if (available < header_bytes) return std::nullopt;
    std::uint64_t length = short_length;
    if (length_bytes > 0) {
      length = 0;
      for (std::size_t i = 0; i < length_bytes; ++i) length = (length << 8U) | head[2 + i];
    }
    const std::size_t so_far = in_message_ ? fragments_.size() : 0;
    // Subtracting cannot wrap, since the fragments held have passed this same check, whereas
    // adding a 64-bit length could. With a limit of 1000 and 600 held, a frame of 500 exceeds the
    // remaining 400.
    if (!control && length > max_message_bytes_ - so_far) {
      return refuse(ws_close::too_big,
                    fmt::format("frame too large: over the limit of {} bytes", max_message_bytes_));
    }
    // Nothing is consumed or unmasked before the whole frame is here; the next call parses the
    // header again, and no payload is unmasked twice.
    if (available - header_bytes < length) return std::nullopt;

    std::array<unsigned char, 4> key{};
    std::memcpy(key.data(), head + 2 + length_bytes, 4);
    char* payload = input_.data() + consumed_ + header_bytes;
    const auto size = static_cast<std::size_t>(length);
    unmask(payload, size, key);
    consumed_ += header_bytes + size;
    const std::string_view data(payload, size);

    switch (op) {
      case WsOpcode::ping:
        return Event{Kind::ping, data, 0};
      case WsOpcode::pong:
        return Event{Kind::pong, data, 0};
      case WsOpcode::close: {
        if (size == 0) return Event{Kind::close, {}, ws_close::no_status};
        if (size == 1) return refuse(ws_close::protocol_error, "close frame with a one-byte code");
        const unsigned code = (static_cast<unsigned>(static_cast<unsigned char>(data[0])) << 8U) |
                              static_cast<unsigned char>(data[1]);
        if (!is_sendable_close_code(code)) {
          return refuse(ws_close::protocol_error, fmt::format("close code {} is not allowed", code));
        }
        const auto reason = data.substr(2);
        if (!ludo::sio::detail::is_valid_utf8(reason)) return refuse(ws_close::bad_payload, "close reason is not UTF-8");
        return Event{Kind::close, reason, static_cast<std::uint16_t>(code)};
      }
      default:
        break;
    }
    // text, binary or continuation
    if (!in_message_) message_kind_ = op == WsOpcode::binary ? Kind::binary : Kind::text;
    // A message in one frame is returned as a view of the input, without a copy.
    if (fin && !in_message_) return Event{message_kind_, data, 0};
    if (!in_message_) fragments_.clear();
    // Control frames have returned earlier, so a ping between two fragments leaves the message
    // intact.
    in_message_ = true;
    fragments_.append(data);
    if (!fin) continue;
    in_message_ = false;
    return Event{message_kind_, fragments_, 0};
  }
}

WsFrameDecoder::Event WsFrameDecoder::refuse(std::uint16_t code, std::string why) {
  // refusal_ keeps alive the text that the event's view points to.
  refused_ = true;
  refusal_ = std::move(why);
  return Event{Kind::refused, refusal_, code};
}

}  // namespace transport::socketio

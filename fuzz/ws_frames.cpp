// The bytes a WebSocket client sends, through the server's frame decoder and on to the codec:
// text messages as Engine.IO/Socket.IO frames, binary ones as attachments. The first input byte
// sets the size of the pieces the rest arrives in; the events must not depend on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/socketio/BinaryAssembler.h"
#include "common/socketio/Frame.h"
#include "server/transport/socketio/WsFrameDecoder.h"

namespace {

using transport::socketio::WsFrameDecoder;

// Small, so that the fuzzer reaches the size limit.
constexpr std::size_t kMaxMessageBytes = 4096;

struct Seen {
  WsFrameDecoder::Kind kind;
  std::string data;
  std::uint16_t code;
  bool operator==(const Seen&) const = default;
};

// Every event, the wire fed in pieces of `piece` bytes (all at once for 0).
std::vector<Seen> decode(std::string_view wire, std::size_t piece) {
  WsFrameDecoder decoder(kMaxMessageBytes);
  std::vector<Seen> seen;
  const std::size_t step = piece == 0 ? wire.size() + 1 : piece;
  for (std::size_t at = 0; at < wire.size(); at += step) {
    decoder.feed(wire.substr(at, step));
    while (const auto event = decoder.next()) seen.push_back({event->kind, std::string(event->data), event->code});
  }
  return seen;
}

void assemble(const std::vector<Seen>& events) {
  const ludo::sio::DecodeLimits limits{.max_frame_bytes = kMaxMessageBytes};
  ludo::sio::BinaryAssembler assembler(limits);
  for (const auto& event : events) {
    if (event.kind == WsFrameDecoder::Kind::text) {
      auto frame = ludo::sio::decode_frame(event.data, limits);
      if (frame && std::holds_alternative<ludo::sio::SocketPacket>(frame.value())) {
        (void)assembler.take_packet(std::get<ludo::sio::SocketPacket>(std::move(frame.value())));
      }
    } else if (event.kind == WsFrameDecoder::Kind::binary) {
      (void)assembler.take_attachment(event.data);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view wire(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto whole = decode(wire, 0);
  if (decode(wire, data[0] % 16 + 1) != whole) std::abort();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const bool message = whole[i].kind == WsFrameDecoder::Kind::text || whole[i].kind == WsFrameDecoder::Kind::binary;
    // Nothing after a refusal, and no message past the limit.
    if (whole[i].kind == WsFrameDecoder::Kind::refused && i + 1 != whole.size()) std::abort();
    if (message && whole[i].data.size() > kMaxMessageBytes) std::abort();
  }
  assemble(whole);
  return 0;
}

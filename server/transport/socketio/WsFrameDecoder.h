#pragma once
// Reads the WebSocket frames a client sends, from bytes as they arrive: masked frames only, text
// and binary messages whole (fragments joined), pings, pongs and the close frame. Refuses what
// RFC 6455 forbids a client (unmasked frames, reserved bits, unknown opcodes, bad control frames,
// stray continuations), and a message over the size limit as soon as its header says so. After
// a refusal it reads nothing more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace transport::socketio {

class WsFrameDecoder {
 public:
  enum class Kind { text, binary, ping, pong, close, refused };

  struct Event {
    Kind kind = Kind::text;
    // text, binary: the message; ping/pong: their payload; close: the reason; refused: why.
    // Valid until the next call on the decoder.
    std::string_view data;
    // close: the peer's code (1005 when it sent none); refused: the code to close with.
    std::uint16_t code = 0;
  };

  explicit WsFrameDecoder(std::size_t max_message_bytes);

  // Room for at least `bytes` more input; write into it, then commit what was written.
  std::span<char> prepare(std::size_t bytes);
  void commit(std::size_t bytes);
  // prepare + copy + commit.
  void feed(std::string_view bytes);

  // The next whole event, or nothing until more bytes arrive.
  std::optional<Event> next();

 private:
  Event refuse(std::uint16_t code, std::string why);

  const std::size_t max_message_bytes_;
  std::string input_;          // bytes received, [consumed_, filled_) not yet read
  std::size_t consumed_ = 0;
  std::size_t filled_ = 0;
  std::string fragments_;      // a message arriving in pieces
  bool in_message_ = false;
  Kind message_kind_ = Kind::text;
  std::string refusal_;
  bool refused_ = false;
};

}  // namespace transport::socketio

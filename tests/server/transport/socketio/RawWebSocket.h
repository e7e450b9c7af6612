#pragma once
// A bare WebSocket client on a blocking POSIX socket, for what the npm peers cannot do cheaply:
// hundreds of connections at once, a chosen source address on loopback (all of 127/8 is local on
// Linux), frames cut exactly where a test wants them, and a peer that never answers.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sio_test {

class RawWebSocket {
 public:
  struct Frame {
    unsigned opcode = 0;  // 1 text, 2 binary, 8 close, 9 ping, 10 pong
    std::string payload;
  };

  // Connects from `source` (an IPv4 address on loopback) to 127.0.0.1:`port`; nothing when the
  // connection cannot be made.
  static std::optional<RawWebSocket> connect(const std::string& source, std::uint16_t port);
  RawWebSocket(RawWebSocket&& other) noexcept;
  RawWebSocket& operator=(RawWebSocket&& other) noexcept;
  ~RawWebSocket();

  // Sends the upgrade request for a new Engine.IO session; the answer's status code (101 when
  // upgraded, 0 when none came), with the body of a refusal in `body`.
  int upgrade(std::string* body = nullptr);
  // One masked frame; `first_byte` holds FIN and the opcode (0x81: a whole text message).
  void send_frame(unsigned first_byte, std::string_view payload);
  void send_text(std::string_view text) { send_frame(0x81, text); }
  // The next frame the server sent, or nothing when none came within `wait` or the stream ended.
  std::optional<Frame> next_frame(std::chrono::milliseconds wait);
  // What comes until the server ends the stream; nothing when it did not end within `wait`.
  std::optional<std::string> read_to_end(std::chrono::milliseconds wait);
  void close();

 private:
  explicit RawWebSocket(int fd) : fd_(fd) {}
  // Fills the buffer to at least `bytes`; false on time-out or end of stream.
  bool fill(std::size_t bytes, std::chrono::steady_clock::time_point deadline);
  // One read into the buffer: the bytes read, 0 at the end of the stream, -1 on time-out.
  long read_some(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string buffer_;
};

}  // namespace sio_test

/*
 * Speaks just enough HTTP and WebSocket over a plain TCP socket for a test to control each frame.
 * Received bytes gather in one buffer: read_some appends to it, fill waits until it holds enough,
 * and upgrade and next_frame cut finished pieces off its front. A connection must be upgraded
 * before frames are exchanged. Each wait is turned into a deadline once, so several short reads
 * cannot stretch it.
 */
#include "tests/server/transport/socketio/RawWebSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace sio_test {

namespace {

using Clock = std::chrono::steady_clock;

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// peer into an error return, where SIGPIPE would end the test program.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

std::optional<RawWebSocket> RawWebSocket::connect(const std::string& source, std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return std::nullopt;
  // Owns the descriptor from here on, so the early returns below close it.
  RawWebSocket ws(fd);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  if (inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1) return std::nullopt;
  // The port in `from` stays 0, which lets the kernel pick a free one; only the source address is
  // fixed.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return std::nullopt;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return std::nullopt;
  return ws;
}

// Leaves -1 behind, so the destructor of the moved-from object closes nothing.
RawWebSocket::RawWebSocket(RawWebSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), buffer_(std::move(other.buffer_)) {}

RawWebSocket& RawWebSocket::operator=(RawWebSocket&& other) noexcept {
  if (this != &other) {
    // Gives up the socket held so far, which would otherwise leak when its number is overwritten.
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
  }
  return *this;
}

RawWebSocket::~RawWebSocket() { close(); }

void RawWebSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second call, or the destructor after an explicit close, do nothing.
  fd_ = -1;
}

int RawWebSocket::upgrade(std::string* body) {
  const std::string request =
      "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
      "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (!write_all(fd_, request)) return 0;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  std::size_t end = std::string::npos;
  // Asking for one byte more than the buffer holds means waiting for whatever comes next.
  while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
    if (!fill(buffer_.size() + 1, deadline)) return 0;
  }
  const std::string head = buffer_.substr(0, end + 4);
  // Removes only the head: the server's first frames may have come in the same read, and they stay
  // for next_frame.
  buffer_.erase(0, end + 4);
  // Takes the three characters after the first space, so "HTTP/1.1 101 ..." gives 101.
  const int status = std::stoi(head.substr(head.find(' ') + 1, 3));
  if (status != 101 && body != nullptr) {
    // A refusal closes the connection after its body.
    while (fill(buffer_.size() + 1, deadline)) {
    }
    *body = std::exchange(buffer_, {});
  }
  return status;
}

void RawWebSocket::send_frame(unsigned first_byte, std::string_view payload) {
  // The protocol requires a client to mask its frames; a constant key satisfies that and keeps the
  // bytes repeatable.
  static constexpr unsigned char kKey[4] = {0x11, 0x22, 0x33, 0x44};
  std::string frame(1, static_cast<char>(first_byte));
  const std::uint64_t length = payload.size();
  // Picks the shortest of the three length forms. A payload of 300 bytes is written as 126
  // followed by 0x01 0x2C; the 0x80 bit says that a mask key follows.
  if (length < 126) {
    frame.push_back(static_cast<char>(0x80U | length));
  } else if (length <= 0xFFFF) {
    frame.push_back(static_cast<char>(0x80U | 126U));
    frame.push_back(static_cast<char>(length >> 8U));
    frame.push_back(static_cast<char>(length & 0xFFU));
  } else {
    frame.push_back(static_cast<char>(0x80U | 127U));
    for (int i = 7; i >= 0; --i) frame.push_back(static_cast<char>((length >> (8 * i)) & 0xFFU));
  }
  frame.append(reinterpret_cast<const char*>(kKey), 4);
  for (std::size_t i = 0; i < payload.size(); ++i) {
    frame.push_back(static_cast<char>(static_cast<unsigned char>(payload[i]) ^ kKey[i % 4]));
  }
  write_all(fd_, frame);
}

std::optional<RawWebSocket::Frame> RawWebSocket::next_frame(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  if (!fill(2, deadline)) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buffer_[i]); };
  std::size_t header = 2;
  std::uint64_t length = byte(1) & 0x7FU;
  // The values 126 and 127 are not lengths but say that the real one follows in 2 or 8 bytes, high
  // byte first.
  const std::size_t extra = length == 126 ? 2 : length == 127 ? 8 : 0;
  if (!fill(header + extra, deadline)) return std::nullopt;
  if (extra > 0) {
    length = 0;
    for (std::size_t i = 0; i < extra; ++i) length = (length << 8U) | byte(2 + i);
    header += extra;
  }
  // Nothing is removed until the whole frame is here, so after a time-out a later call can still
  // read it from its start.
  if (!fill(header + length, deadline)) return std::nullopt;
  // Keeps the opcode and drops the FIN bit, so the parts of a fragmented message come back as
  // separate frames.
  Frame frame{byte(0) & 0x0FU, buffer_.substr(header, length)};
  buffer_.erase(0, header + length);
  return frame;
}

std::optional<std::string> RawWebSocket::read_to_end(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  for (;;) {
    const auto got = read_some(deadline);
    if (got < 0) return std::nullopt;
    // Includes bytes that earlier calls had left in the buffer.
    if (got == 0) return std::exchange(buffer_, {});
  }
}

bool RawWebSocket::fill(std::size_t bytes, Clock::time_point deadline) {
  while (buffer_.size() < bytes) {
    if (read_some(deadline) <= 0) return false;
  }
  return true;
}

long RawWebSocket::read_some(Clock::time_point deadline) {
  pollfd readable{fd_, POLLIN, 0};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A deadline already reached gives -1 without looking at the socket, even if data is waiting
  // there.
  if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) != 1) return -1;
  char chunk[4096];
  const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got < 0) return 0;  // reset: the stream ended too
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return got;
}

}  // namespace sio_test

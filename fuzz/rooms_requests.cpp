// Requests of two signed-in users, one frame a line, through the room and chat hubs with the
// room model behind them. A line starting with "b " comes from the second user, "+N " moves the
// clock N ms first; the rest of a line is the frame. Whatever comes, every answer is a frame the
// protocol reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/rooms/Wire.h"
#include "server/rooms/ChatHub.h"
#include "server/rooms/RoomHub.h"

namespace {

class CheckedPort final : public rooms_server::ClientPort {
 public:
  void send(std::string frame) override { check(frame); }
  void close_with(std::string frame) override { check(frame); }

 private:
  static void check(const std::string& frame) {
    if (!protocol::rooms::read_message(frame).ok()) std::abort();
  }
};

// One line: who sends it, how far the clock moves first, and the frame.
struct Line {
  bool second_user = false;
  rooms::Millis advance = 0;
  std::string_view frame;
};

Line parse_line(std::string_view text) {
  Line line;
  if (text.starts_with("b ")) {
    line.second_user = true;
    text.remove_prefix(2);
  }
  if (text.starts_with("+")) {
    std::size_t digits = 1;
    while (digits < text.size() && digits < 8 && text[digits] >= '0' && text[digits] <= '9') {
      line.advance = line.advance * 10 + (text[digits] - '0');
      ++digits;
    }
    text.remove_prefix(digits);
  }
  line.frame = text;
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rooms::Limits limits;
  limits.max_rooms = 8;
  limits.max_cached_events = 16;
  limits.max_cache_bytes = 4096;
  rooms::Millis now = 0;
  rooms_server::RoomsMetrics metrics;
  rooms_server::RoomHub room_hub(
      limits, [&now] { return now; }, metrics);
  rooms_server::ChatHub chat_hub(rooms_server::ChatLimits{4, 4, 64, 32}, metrics);
  const auto a = std::make_shared<CheckedPort>();
  const auto b = std::make_shared<CheckedPort>();
  for (rooms_server::Hub* hub :
       {static_cast<rooms_server::Hub*>(&room_hub), static_cast<rooms_server::Hub*>(&chat_hub)}) {
    hub->signed_in("a", a);
    hub->signed_in("b", b);
  }
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const Line line = parse_line(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (line.advance > 0) {
      now += line.advance;
      room_hub.expire();
    }
    auto message = protocol::rooms::read_message(line.frame);
    if (!message) continue;
    const auto& port = line.second_user ? b : a;
    room_hub.request(port, *message);
    chat_hub.request(port, *message);
  }
  room_hub.gone(a);
  chat_hub.gone(a);
  room_hub.expire();
  return 0;
}

// A WebSocket message right at the size limit, and one byte past it, whole and in fragments: the
// frame decoder, the joining of fragments and the packet decoder must all draw the line at the
// same byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/transport/socketio/CloseCause.h"
#include "tests/server/transport/socketio/LoopbackServer.h"

namespace {

using transport::socketio::CloseCause;

// Sets both the server's limit and the sizes of the cases, so the two cannot drift apart.
constexpr std::size_t kLimit = 4096;

struct SizeCase {
  const char* name;
  // Counts the whole packet text, not just the padding. It must be at least 12, the size of head
  // and tail together, or the subtraction that sizes the padding wraps around.
  std::size_t message_bytes;
  std::vector<std::size_t> fragments;  // the sizes of all but the last; empty: one frame
  bool accepted;
};

// LoopbackServer is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MessageLimit : public sio_test::LoopbackServer, public testing::WithParamInterface<SizeCase> {};

TEST_P(MessageLimit, IsDrawnAtTheLimitsLastByte) {
  transport::socketio::ServerConfig config;
  config.max_frame_bytes = kLimit;
  ASSERT_NO_FATAL_FAILURE(start_server(config));
  auto ws = open_session("127.0.0.1");
  ASSERT_TRUE(ws);
  ws->send_text("40");
  // Takes the connect answer off the socket, so that the next frame read in a refused case is the
  // close frame.
  ASSERT_TRUE(ws->next_frame(kWait));
  ASSERT_TRUE(handler_.wait_connection(0, kWait));

  const std::string head = "42[\"BIG\",\"";
  const std::string tail = "\"]";
  const std::string message = head + std::string(GetParam().message_bytes - head.size() - tail.size(), 'p') + tail;
  std::size_t at = 0;
  for (const std::size_t part : GetParam().fragments) {
    // 0x01 starts a text message without the final bit, and 0x00 continues it.
    ws->send_frame(at == 0 ? 0x01 : 0x00, std::string_view(message).substr(at, part));
    at += part;
  }
  // Sends what is left with the final bit set: 96 or 97 bytes after fragments of 1000 and 3000, or
  // the whole message as one text frame (0x81).
  ws->send_frame(at == 0 ? 0x81 : 0x80, std::string_view(message).substr(at));

  if (GetParam().accepted) {
    const auto event = handler_.wait_event("BIG", kWait);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->args.at(0).as_string().size(), message.size() - head.size() - tail.size());
    return;
  }
  const auto closing = ws->next_frame(kWait);
  ASSERT_TRUE(closing);
  ASSERT_EQ(closing->opcode, 8U);
  // The close code is big-endian: 3 * 256 + 241 = 1009. Without the casts, a signed char would
  // turn 241 into -15.
  EXPECT_EQ(static_cast<unsigned char>(closing->payload[0]) * 256 + static_cast<unsigned char>(closing->payload[1]),
            1009);
  const auto seen = handler_.wait_disconnect(kWait);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->reason, transport::socketio::close_reason(CloseCause::frame_too_large));
  EXPECT_TRUE(handler_.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MessageLimit,
                         testing::Values(SizeCase{"whole_at_the_limit", kLimit, {}, true},
                                         SizeCase{"whole_one_byte_over", kLimit + 1, {}, false},
                                         SizeCase{"fragments_at_the_limit", kLimit, {1000, 3000}, true},
                                         SizeCase{"fragments_one_byte_over", kLimit + 1, {1000, 3000}, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

/*
 * Checks the Engine.IO codec on single frames, where the first character gives the packet type and
 * the rest is its data. Tables of rows drive the decoder: accepted frames are encoded again and
 * must give the same bytes, while refused ones must give an exact error code and message. The last
 * test covers the size limit, which is judged before the type or the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "common/socketio/EnginePacket.h"

namespace ludo::sio {
namespace {

struct EngineRow {
  std::string frame;
  EngineType type;
  std::string data;
};

TEST(EnginePacket, ReadsAndWritesEveryPacketType) {
  // Just the leading type character is taken off: 42["x"] is a message whose data starts with the
  // Socket.IO type 2. Data that is JSON is compared as raw text, since this layer does not parse
  // it.
  const std::vector<EngineRow> rows{
      {R"(0{"sid":"65Cc74Bt78wIsNVpAAAA","upgrades":[]})", EngineType::open,
       R"({"sid":"65Cc74Bt78wIsNVpAAAA","upgrades":[]})"},
      {"1", EngineType::close, ""},
      {"2", EngineType::ping, ""},
      {"3", EngineType::pong, ""},
      {"2probe", EngineType::ping, "probe"},
      {"3probe", EngineType::pong, "probe"},
      {R"(42["x"])", EngineType::message, R"(2["x"])"},
      {"4", EngineType::message, ""},
      {"4h\xC3\xA9llo \xF0\x9F\x98\x80", EngineType::message, "h\xC3\xA9llo \xF0\x9F\x98\x80"},
      {"5", EngineType::upgrade, ""},
      {"6", EngineType::noop, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    const auto decoded = decode_engine_packet(row.frame, DecodeLimits{});
    // ASSERT leaves the test here on a failure, so value() below is not read from a failed result.
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded.value().type, row.type);
    EXPECT_EQ(decoded.value().data, row.data);
    EXPECT_EQ(encode_engine_packet(decoded.value()), row.frame);
  }
}

struct RefusalRow {
  std::string frame;
  CodecErrc code;
  std::string message;
};

TEST(EnginePacket, RefusesGarbageWithAClearReason) {
  // The literal "\x01" "2" is split because a hex escape takes in all hex digits that follow;
  // joined, it would be the single byte 0x12.
  const std::vector<RefusalRow> rows{
      {"", CodecErrc::truncated, "empty frame"},
      {"7", CodecErrc::malformed, "unknown Engine.IO packet type '7'"},
      {"hello", CodecErrc::malformed, "unknown Engine.IO packet type 'h'"},
      {"\x01"
       "2",
       CodecErrc::malformed, "unknown Engine.IO packet type byte 0x01"},
      {"bAQID", CodecErrc::unsupported, "base64 binary packets belong in polling payloads"},
      {"1x", CodecErrc::malformed, "CLOSE packet carries data"},
      {"5probe", CodecErrc::malformed, "UPGRADE packet carries data"},
      {"6 ", CodecErrc::malformed, "NOOP packet carries data"},
      {"4\xFF", CodecErrc::malformed, "frame is not valid UTF-8"},
      {"4\xC0\xAF", CodecErrc::malformed, "frame is not valid UTF-8"},          // overlong '/'
      {"4\xED\xA0\x80", CodecErrc::malformed, "frame is not valid UTF-8"},      // surrogate
      {"4\xF4\x90\x80\x80", CodecErrc::malformed, "frame is not valid UTF-8"},  // past U+10FFFF
      {"4\xE2\x82", CodecErrc::malformed, "frame is not valid UTF-8"},          // cut code point
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    const auto decoded = decode_engine_packet(row.frame, DecodeLimits{});
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().code, row.code);
    EXPECT_EQ(decoded.error().message, row.message);
  }
}

TEST(EnginePacket, RefusesAFrameOverTheLimitBeforeReadingIt) {
  // The type character counts towards the limit: "4abcdefg" is 1 + 7 = 8 bytes and passes, and one
  // more letter makes 9.
  const DecodeLimits limits{.max_frame_bytes = 8};
  EXPECT_TRUE(decode_engine_packet("4abcdefg", limits).ok());

  const auto over = decode_engine_packet("4abcdefgh", limits);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().code, CodecErrc::too_large);
  EXPECT_EQ(over.error().message, "frame of 9 bytes exceeds the limit of 8 bytes");

  // Garbage past the limit is refused for its size, not for what it holds.
  const auto garbage = decode_engine_packet(std::string(9, '\xFF'), limits);
  ASSERT_FALSE(garbage.ok());
  EXPECT_EQ(garbage.error().code, CodecErrc::too_large);
}

}  // namespace
}  // namespace ludo::sio

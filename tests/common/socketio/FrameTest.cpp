/*
 * Tests whole text frames through both layers: decode_frame yields an Engine.IO packet or, for a
 * message, the Socket.IO packet inside it. The tests run from a recorded session and fixed
 * encodings through cut, oversized and badly encoded frames to a long run of random edits. Two
 * helpers turn either kind of packet back into text, for round trips and for failure output. The
 * random run depends on one seeded generator, so its frames are the same each time.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "common/socketio/Frame.h"

namespace ludo::sio {
namespace {

namespace json = boost::json;

// An EnginePacket is written as it is, while a SocketPacket goes through encode_frame, which also
// puts the message type 4 in front. get_if returns null for the other alternative, so the get
// below it is reached just when the frame is not an EnginePacket.
CodecResult<std::string> encode_any(const Frame& frame) {
  if (const auto* engine = std::get_if<EnginePacket>(&frame)) return encode_engine_packet(*engine);
  return encode_frame(std::get<SocketPacket>(frame));
}

// Gives a readable text even for a packet the encoder refuses, so that a failure message can print
// whatever was decoded.
std::string describe(const Frame& frame) {
  const auto text = encode_any(frame);
  return text ? text.value() : "<not encodable: " + text.error().message + ">";
}

struct SessionRow {
  std::string frame;
  Frame expected;
};

// One session between socket.io-client-style frames and a socket.io 4 server, as captured on the
// wire: handshake, connect with and without auth, a refused namespace, events, an ack, heartbeat.
TEST(Frame, ReadsAndRewritesARealSession) {
  // Kept in one string because it serves twice: as the tail of the first frame and as the data
  // expected from it, which the decoder passes on unparsed.
  const std::string open =
      R"({"sid":"65Cc74Bt78wIsNVpAAAA","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
  // In a message frame the digits run together: 427[...] is message 4, event 2 and ack id 7, and
  // 437[...] is message 4, ack 3 and ack id 7.
  const std::vector<SessionRow> rows{
      {"0" + open, EnginePacket{EngineType::open, open}},
      {"40", SocketPacket{ConnectPacket{"/", {}}}},
      {R"(40/admin,{"token":"bad"})",
       SocketPacket{ConnectPacket{"/admin", json::object{{"token", "bad"}}}}},
      {R"(40{"sid":"EFhvTh80bUMVBfnuAAAA"})",
       SocketPacket{ConnectPacket{"/", json::object{{"sid", "EFhvTh80bUMVBfnuAAAA"}}}}},
      {R"(44/admin,{"message":"Not authorized","data":{"code":3}})",
       SocketPacket{
           ConnectErrorPacket{"/admin", "Not authorized", json::value(json::object{{"code", 3}})}}},
      {R"(42["REQ_LOGIN",{"UserName":"a"}])",
       SocketPacket{
           EventPacket{"/", {}, "REQ_LOGIN", json::array{json::object{{"UserName", "a"}}}}}},
      {"427[\"REQ_LOGIN\",{\"UserName\":\"\xC3\xA9\xF0\x9F\x98\x80\"}]",
       SocketPacket{
           EventPacket{"/", 7, "REQ_LOGIN",
                       json::array{json::object{{"UserName", "\xC3\xA9\xF0\x9F\x98\x80"}}}}}},
      {R"(42["GET_LOGIN_RESULT",{"result":"success","points":12}])",
       SocketPacket{EventPacket{"/",
                                {},
                                "GET_LOGIN_RESULT",
                                json::array{json::object{{"result", "success"}, {"points", 12}}}}}},
      {R"(437["done",2])", SocketPacket{AckPacket{"/", 7, json::array{"done", 2}}}},
      {"2", EnginePacket{EngineType::ping, ""}},
      {"3", EnginePacket{EngineType::pong, ""}},
      {"2probe", EnginePacket{EngineType::ping, "probe"}},
      {"3probe", EnginePacket{EngineType::pong, "probe"}},
      {"5", EnginePacket{EngineType::upgrade, ""}},
      {"6", EnginePacket{EngineType::noop, ""}},
      {"41", SocketPacket{DisconnectPacket{"/"}}},
      {"1", EnginePacket{EngineType::close, ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    const auto decoded = decode_frame(row.frame, DecodeLimits{});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // The comparison is wrapped in EXPECT_TRUE so that a failure prints the decoded packet as wire
    // text by way of describe.
    EXPECT_TRUE(decoded.value() == row.expected) << "decoded as " << describe(decoded.value());
    const auto rewritten = encode_any(decoded.value());
    ASSERT_TRUE(rewritten.ok()) << rewritten.error().message;
    // The rewritten frame must match byte for byte, so a new row has to use the encoder's own
    // form: no spare spaces, no leading zeros in the ack id, and keys in the order given.
    EXPECT_EQ(rewritten.value(), row.frame);
  }
}

TEST(Frame, WritesEventsAndAcksAsSocketIoExpects) {
  // In 4213["x"] the digits are message 4, event 2 and ack id 13. The root namespace "/" is left
  // out of the text, while "/admin" is written and closed by a comma.
  const std::vector<std::pair<SocketPacket, std::string>> rows{
      {EventPacket{"/", {}, "REQ_LOGIN", json::array{json::object{{"UserName", "a"}}}},
       R"(42["REQ_LOGIN",{"UserName":"a"}])"},
      {EventPacket{"/admin", {}, "x", {}}, R"(42/admin,["x"])"},
      {EventPacket{"/", 13, "x", {}}, R"(4213["x"])"},
      {AckPacket{"/", 13, json::array{json::object{{"result", "success"}}}},
       R"(4313[{"result":"success"}])"},
  };
  for (const auto& [packet, frame] : rows) {
    const auto encoded = encode_frame(packet);
    ASSERT_TRUE(encoded.ok()) << encoded.error().message;
    EXPECT_EQ(encoded.value(), frame);
  }
  // A reserved event name is the caller's mistake when writing, hence invalid_argument; the
  // decoder reports the same name as malformed.
  const auto refused = encode_frame(EventPacket{"/", {}, "disconnect", {}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, CodecErrc::invalid_argument);
}

// A frame cut anywhere (at a character boundary, as WebSocket text always is) is refused as
// truncated, not misread as a shorter packet.
TEST(Frame, EveryCutOfAFrameIsRefusedAsTruncated) {
  // The first frame packs a namespace, an ack id, two- and four-byte characters, a number with an
  // exponent, literals and escapes into one text, so that the cuts fall inside all of these.
  const std::vector<std::string> frames{
      "42/admin,13[\"REQ_LOGIN\",{\"UserName\":\"caf\xC3\xA9\",\"emoji\":\"\xF0\x9F\x98\x80\","
      "\"n\":[1,-2.5e+3,true,false,null],\"esc\":\"\\u00e9\\ud83d\\ude00\\n\"}]",
      R"(4313["done",{"a":"b"}])",
      R"(44/admin,{"message":"Not authorized","data":{"code":3}})",
  };
  for (const auto& frame : frames) {
    // The whole frame must decode first; otherwise a refusal of its cuts would prove nothing about
    // cutting.
    ASSERT_TRUE(decode_frame(frame, DecodeLimits{}).ok()) << frame;
    // Lengths run from 0, the empty frame, to one byte short of the whole.
    for (std::size_t length = 0; length < frame.size(); ++length) {
      // UTF-8 continuation bytes have the form 10xxxxxx. For the two bytes C3 A9, A9 & C0 gives
      // 80, so the cut between them is skipped, while C3 & C0 gives C0 and the cut before the
      // character is tried.
      const bool inside_character = (static_cast<unsigned char>(frame[length]) & 0xC0U) == 0x80U;
      if (inside_character) continue;
      const std::string cut = frame.substr(0, length);
      SCOPED_TRACE(cut);
      const auto decoded = decode_frame(cut, DecodeLimits{});
      ASSERT_FALSE(decoded.ok()) << "decoded as " << describe(decoded.value());
      EXPECT_EQ(decoded.error().code, CodecErrc::truncated) << decoded.error().message;
    }
  }
}

TEST(Frame, RefusesAFrameOverTheDefaultLimit) {
  const std::string head = R"(42["REQ_CHAT",")";
  const std::string tail = R"("])";
  // The head is 15 bytes and the tail 2, so 999,983 letters fill the frame to exactly 1,000,000
  // bytes.
  const std::string at_limit =
      head + std::string(1'000'000 - head.size() - tail.size(), 'a') + tail;
  ASSERT_EQ(at_limit.size(), 1'000'000U);
  EXPECT_TRUE(decode_frame(at_limit, DecodeLimits{}).ok());

  // A single extra byte is enough for the refusal, which shows that the limit itself is still
  // allowed.
  const auto over = decode_frame(at_limit + " ", DecodeLimits{});
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().code, CodecErrc::too_large);
  EXPECT_EQ(over.error().message, "frame of 1000001 bytes exceeds the limit of 1000000 bytes");
}

// A message's packet is read in place, past the Engine.IO reader: text that is not UTF-8 is
// refused wherever the bad byte sits.
TEST(Frame, RefusesAMessageThatIsNotUtf8) {
  // The bad bytes sit in turn in an argument, the event name, the namespace, after the JSON, in an
  // object key and in a CONNECT payload.
  const std::vector<std::string> frames{
      "42[\"x\",\"\xFF\"]", "42[\"\xC0\xAF\"]", "42/\xFF,[\"x\"]", "42[\"x\"]\xFF", "42[\"x\",{\"\xED\xA0\x80\":1}]",
      "40{\"token\":\"\xF4\x90\x80\x80\"}"};
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame);
    const auto decoded = decode_frame(frame, DecodeLimits{});
    ASSERT_FALSE(decoded.ok()) << "decoded as " << describe(decoded.value());
    EXPECT_EQ(decoded.error().code, CodecErrc::malformed);
  }
}

TEST(Frame, MessageErrorsComeFromTheSocketLayer) {
  // With one attachment announced, the sole valid placeholder number is 0, so 3 names nothing.
  const auto binary = decode_frame(R"(451-["x",{"_placeholder":true,"num":3}])", DecodeLimits{});
  ASSERT_FALSE(binary.ok());
  EXPECT_EQ(binary.error().message, "BINARY_EVENT placeholder names no attachment of the 1");

  // As an Engine.IO packet "4" is a valid message with empty data; the refusal comes from reading
  // that data as a Socket.IO packet.
  const auto empty = decode_frame("4", DecodeLimits{});
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().message, "empty Socket.IO packet");
}

// Small deterministic generator, so a failing input can be replayed from the seed.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed step and a copy of it is mixed by shifts and multiplications.
  // The sums and products are meant to wrap at 64 bits, which is well defined for unsigned
  // integers.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
  }
  // Gives a value from 0 to bound - 1. The bound must not be zero, as the remainder would then be
  // undefined.
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

 private:
  std::uint64_t state_;
};

// Applies one to four random edits to its own copy of the frame: overwrite, insert, erase or cut
// short. The order of the draws is part of the sequence, so adding or moving one changes all later
// frames for the same seed.
std::string mutate(std::string frame, SplitMix& random) {
  // Mostly characters that mean something in a frame or in JSON, plus bytes that break UTF-8 when
  // they land alone.
  static const std::string alphabet = "0123456789/,[]{}\":-.eE+tfnul\\ abx\xC3\xA9\xFF\xF0\x9F";
  const std::size_t edits = 1 + random.below(4);
  for (std::size_t i = 0; i < edits; ++i) {
    const char c = alphabet[random.below(alphabet.size())];
    // The position may equal the size, so an insert can append. Overwriting and erasing need the
    // bounds checks below for that case, and the + 1 keeps the bound above zero once the frame is
    // empty.
    const std::size_t at = random.below(frame.size() + 1);
    switch (random.below(4)) {
      case 0:
        if (at < frame.size()) frame[at] = c;
        break;
      case 1: frame.insert(at, 1, c); break;
      case 2:
        if (at < frame.size()) frame.erase(at, 1);
        break;
      // Since the position is at most the size, this can shorten the frame but not pad it.
      default: frame.resize(at); break;
    }
  }
  return frame;
}

// Whatever a mutated frame turns into, the codec answers with a packet or a short reason; a
// packet it reads it can write back, and reading that gives the same packet again.
TEST(Frame, MutatedFramesGiveAPacketOrAReasonNeverACrash) {
  const std::vector<std::string> seeds{
      R"(0{"sid":"a","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
      R"(42/admin,13["REQ_LOGIN",{"UserName":"a","n":[1,2.5,true,null]}])",
      R"(4313["done",{"a":"b"}])",
      R"(40/admin,{"token":"abc"})",
      R"(44{"message":"Not authorized","data":{"code":3}})",
      "41/admin,",
      "2probe",
  };
  SplitMix random(20240917);
  int accepted = 0;
  int refused = 0;
  for (int round = 0; round < 20'000; ++round) {
    // The generator runs on from round to round, so replaying one frame means running the rounds
    // before it as well.
    const std::string frame = mutate(seeds[random.below(seeds.size())], random);
    const auto decoded = decode_frame(frame, DecodeLimits{});
    if (!decoded) {
      ++refused;
      EXPECT_FALSE(decoded.error().message.empty()) << frame;
      EXPECT_LE(decoded.error().message.size(), 123U) << frame;
      continue;
    }
    ++accepted;
    const auto rewritten = encode_any(decoded.value());
    ASSERT_TRUE(rewritten.ok()) << frame << " -> " << rewritten.error().message;
    const auto again = decode_frame(rewritten.value(), DecodeLimits{});
    ASSERT_TRUE(again.ok()) << frame << " -> " << rewritten.value() << " -> "
                            << again.error().message;
    // Packets are compared rather than texts, because an accepted frame may not be in the
    // encoder's form: 42013["x"] is read with ack id 13 and written back as 4213["x"].
    EXPECT_TRUE(again.value() == decoded.value()) << frame << " -> " << rewritten.value();
  }
  // Both counts must be above zero, or the loop could pass with one of its two branches not run at
  // all.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace ludo::sio

/*
 * Feeds hand-built client frames to the decoder and compares the events that come out, then checks
 * the bytes that the server's own frame writers produce. The helpers build masked frames, and
 * decode runs a whole wire string through a fresh decoder and collects its events as plain values.
 * Accepted traffic is tested case by case, while refusals form a table run through one
 * parameterised test. The payload limit is 1000 bytes unless a test passes another.
 */
#include "server/transport/socketio/WsFrameDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/transport/socketio/WsFrame.h"

namespace {

using transport::socketio::WsFrameDecoder;
using Kind = WsFrameDecoder::Kind;

// The same key as in the hello frame below. Other values would serve as well, since the key
// travels in the header.
constexpr unsigned char kKey[4] = {0x37, 0xfa, 0x21, 0x3d};

// Takes unsigned values so that bytes above 0x7F can be written plainly; each is cut to its low
// eight bits.
std::string bytes(std::initializer_list<unsigned> values) {
  std::string out;
  for (const unsigned v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The header of a masked client frame declaring `length` payload bytes, mask key included.
std::string client_header(unsigned first_byte, std::uint64_t length) {
  std::string out(1, static_cast<char>(first_byte));
  // Lengths up to 125 fit in the second byte, those up to 65535 follow the marker 126 in two
  // bytes, and larger ones follow 127 in eight, most significant byte first. The bit 0x80 says
  // that a mask key follows. A length of 300 gives FE 01 2C.
  if (length < 126) {
    out.push_back(static_cast<char>(0x80U | length));
  } else if (length <= 0xFFFF) {
    out += bytes({0x80U | 126U, static_cast<unsigned>(length >> 8U), static_cast<unsigned>(length & 0xFFU)});
  } else {
    out.push_back(static_cast<char>(0x80U | 127U));
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xFFU));
  }
  for (const unsigned char k : kKey) out.push_back(static_cast<char>(k));
  return out;
}

// A masked client frame; `first_byte` holds FIN, the reserved bits and the opcode.
std::string client_frame(unsigned first_byte, const std::string& payload) {
  std::string out = client_header(first_byte, payload.size());
  for (std::size_t i = 0; i < payload.size(); ++i) {
    // The key repeats every four bytes: 'H' is 0x48, and 0x48 ^ 0x37 gives the 0x7F that opens the
    // hello payload below.
    out.push_back(static_cast<char>(static_cast<unsigned char>(payload[i]) ^ kKey[i % 4]));
  }
  return out;
}

// The code goes first, high byte before low: 1001 becomes 03 E9.
std::string close_payload(unsigned code, const std::string& reason) {
  return bytes({code >> 8U, code & 0xFFU}) + reason;
}

// Holds its own copy of an event's data, so events gathered earlier can be compared after the
// decoder has moved on.
struct Seen {
  Kind kind;
  std::string data;
  std::uint16_t code;
  bool operator==(const Seen&) const = default;
};

// Takes events until the decoder has no complete one left, so a frame still in progress simply
// adds nothing to the list.
std::vector<Seen> drain(WsFrameDecoder& decoder) {
  std::vector<Seen> seen;
  while (auto event = decoder.next()) seen.push_back({event->kind, std::string(event->data), event->code});
  return seen;
}

std::vector<Seen> decode(const std::string& wire, std::size_t limit = 1000) {
  WsFrameDecoder decoder(limit);
  decoder.feed(wire);
  return drain(decoder);
}

TEST(WsFrameDecoder, ReadsTheMaskedHelloOfTheProtocolByteByByte) {
  // The single-frame masked text message every WebSocket implementation is checked against.
  const std::string wire = bytes({0x81, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58});
  WsFrameDecoder decoder(1000);
  // Stops one byte short: the first ten of the eleven bytes must yield no event, and the last one
  // releases the message.
  for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
    decoder.feed(wire.substr(i, 1));
    EXPECT_FALSE(decoder.next()) << "after byte " << i;
  }
  decoder.feed(wire.substr(wire.size() - 1));
  EXPECT_EQ(drain(decoder), (std::vector<Seen>{{Kind::text, "Hello", 0}}));
}

// 0x01 opens a text without the final bit, 0x00 continues it and 0x80 ends it. The ping (0x89)
// arrives after the first fragment but is reported first, because the text is complete only with
// its last fragment.
TEST(WsFrameDecoder, JoinsFragmentsAndAnswersControlFramesBetweenThem) {
  const std::string wire = client_frame(0x01, "42[\"RO") + client_frame(0x89, "are you there") +
                           client_frame(0x00, "LL\",") + client_frame(0x80, "{}]") +
                           client_frame(0x8A, "") + client_frame(0x81, "3");
  EXPECT_EQ(decode(wire), (std::vector<Seen>{{Kind::ping, "are you there", 0},
                                             {Kind::text, "42[\"ROLL\",{}]", 0},
                                             {Kind::pong, "", 0},
                                             {Kind::text, "3", 0}}));
}

TEST(WsFrameDecoder, ReadsBinaryMessagesWholeAndApartFromText) {
  // The length is given because the literal starts with a zero byte, which would otherwise end the
  // string at once.
  const std::string bytes_in(std::string("\x00\xFF\x10", 3));
  const std::string wire = client_frame(0x82, bytes_in) + client_frame(0x02, "ab") +
                           client_frame(0x89, "") + client_frame(0x80, "c") + client_frame(0x81, "4");
  EXPECT_EQ(decode(wire), (std::vector<Seen>{{Kind::binary, bytes_in, 0},
                                             {Kind::ping, "", 0},
                                             {Kind::binary, "abc", 0},
                                             {Kind::text, "4", 0}}));
}

TEST(WsFrameDecoder, ReadsEveryLengthEncoding) {
  const std::string medium(300, 'm');
  const std::string large(70000, 'l');
  // 300 bytes need the two-byte length and 70000, being over 65535, the eight-byte one. The limit
  // is raised so that neither is refused for its size.
  const auto seen = decode(client_frame(0x81, medium) + client_frame(0x81, large), 100000);
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(seen[0].data, medium);
  EXPECT_EQ(seen[1].data, large);
}

TEST(WsFrameDecoder, ReadsTheCloseCodeAndReason) {
  EXPECT_EQ(decode(client_frame(0x88, close_payload(1001, "bye"))),
            (std::vector<Seen>{{Kind::close, "bye", 1001}}));
  // A close frame without a payload is reported as 1005. That code only stands for an absent
  // status, so a frame that carries it is refused in the table below.
  EXPECT_EQ(decode(client_frame(0x88, "")), (std::vector<Seen>{{Kind::close, "", 1005}}));
}

TEST(WsFrameDecoder, TakesAMessageOfExactlyTheLimitWholeOrInFragments) {
  const std::string whole(1000, 'w');
  EXPECT_EQ(decode(client_frame(0x81, whole)), (std::vector<Seen>{{Kind::text, whole, 0}}));
  // 400 + 599 + 1 bytes make exactly 1000, so the limit counts the joined message and still admits
  // it.
  const auto fragmented =
      decode(client_frame(0x01, std::string(400, 'a')) + client_frame(0x00, std::string(599, 'b')) +
             client_frame(0x80, "c"));
  ASSERT_EQ(fragmented.size(), 1U);
  EXPECT_EQ(fragmented[0].kind, Kind::text);
  EXPECT_EQ(fragmented[0].data, std::string(400, 'a') + std::string(599, 'b') + "c");
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Refusal {
  const char* name;
  std::string wire;
  std::uint16_t code;
};

class WsFrameDecoderRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(WsFrameDecoderRefusals, RefusesOnceAndReadsNothingAfter) {
  WsFrameDecoder decoder(1000);
  decoder.feed(GetParam().wire);
  // A valid frame follows the bad one; a decoder that kept reading would report a second event.
  decoder.feed(client_frame(0x81, "3"));
  const auto seen = drain(decoder);
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].kind, Kind::refused);
  EXPECT_EQ(seen[0].code, GetParam().code);
  EXPECT_FALSE(seen[0].data.empty());
}

// 1009 answers messages that are too big, 1002 breaches of the protocol and 1007 a reason that is
// not UTF-8. Among the first bytes, 0xC1 is a final text with a reserved bit set, 0x83 uses opcode
// 3, and 0x09 is a ping without the final bit.
INSTANTIATE_TEST_SUITE_P(
    Frames, WsFrameDecoderRefusals,
    testing::Values(
        // Only the header arrives: the declared length alone is enough to refuse it.
        Refusal{"oversized", client_header(0x81, 1001), 1009},
        Refusal{"oversized_64_bit_length", client_header(0x81, 1ULL << 62U), 1009},
        Refusal{"fragments_together_oversized", client_frame(0x01, std::string(600, 'a')) +
                                                    client_frame(0x80, std::string(600, 'b')), 1009},
        // One byte past the limit of 1000, whole and as the last of three fragments.
        Refusal{"one_byte_over", client_frame(0x81, std::string(1001, 'o')), 1009},
        Refusal{"fragments_one_byte_over", client_frame(0x01, std::string(400, 'a')) +
                                               client_frame(0x00, std::string(600, 'b')) + client_frame(0x80, "c"),
                1009},
        Refusal{"unmasked", bytes({0x81, 0x05, 0x48, 0x65, 0x6c, 0x6c, 0x6f}), 1002},
        Refusal{"reserved_bits", client_frame(0xC1, "x"), 1002},
        Refusal{"unknown_opcode", client_frame(0x83, "x"), 1002},
        Refusal{"stray_continuation", client_frame(0x80, "x"), 1002},
        Refusal{"text_inside_a_fragmented_message", client_frame(0x01, "a") + client_frame(0x81, "b"), 1002},
        Refusal{"binary_inside_a_fragmented_message", client_frame(0x02, "a") + client_frame(0x81, "b"), 1002},
        Refusal{"fragmented_ping", client_frame(0x09, "x"), 1002},
        Refusal{"ping_over_125_bytes", client_frame(0x89, std::string(126, 'p')), 1002},
        Refusal{"close_with_one_byte", client_frame(0x88, "x"), 1002},
        Refusal{"close_code_reserved_for_no_status", client_frame(0x88, close_payload(1005, "")), 1002},
        Refusal{"close_reason_not_utf8", client_frame(0x88, close_payload(1000, "\xC3(")), 1007}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WsFrame, ServerHeadersAreFinalUnmaskedAndUseTheShortestLength) {
  char header[transport::socketio::kMaxWsHeaderBytes];
  const auto written = [&](std::size_t payload) {
    // The writer returns how many bytes it used; the rest of the shared buffer may hold an earlier
    // header and is left out.
    return std::string(header, transport::socketio::write_ws_header(header, transport::socketio::WsOpcode::text, payload));
  };
  EXPECT_EQ(written(5), bytes({0x81, 0x05}));
  EXPECT_EQ(written(125), bytes({0x81, 0x7D}));
  EXPECT_EQ(written(300), bytes({0x81, 0x7E, 0x01, 0x2C}));
  // 70000 is 0x11170, padded with zeros to eight bytes; 125 above is the last length that fits in
  // the second byte.
  EXPECT_EQ(written(70000), bytes({0x81, 0x7F, 0, 0, 0, 0, 0, 0x01, 0x11, 0x70}));
}

TEST(WsFrame, CloseFrameCutsALongReasonBetweenCharacters) {
  std::string reason;
  for (int i = 0; i < 100; ++i) reason += "\xC3\xA9";  // é, two bytes each
  const std::string frame = transport::socketio::ws_close_frame(1008, reason);
  ASSERT_GE(frame.size(), 4U);
  // A control frame carries at most 125 bytes and the code takes two, leaving 123. The 62nd
  // two-byte character would need bytes 123 and 124, so the cut falls after 61 characters, or 122
  // bytes.
  EXPECT_EQ(frame.substr(0, 4), bytes({0x88, 2 + 122, 0x03, 0xF0}));
  EXPECT_EQ(frame.substr(4), reason.substr(0, 122));
}

}  // namespace

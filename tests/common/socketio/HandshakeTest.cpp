/*
 * Tests the handshake carried by the Engine.IO OPEN packet, from both ends. The server side
 * encodes a Handshake into a whole frame, which must match byte for byte; the client side decodes
 * a frame into an engine packet and then into a Handshake. Tables of broken frames and spoilt
 * values pin the error code and message, and the writer has to refuse values that the reader would
 * not accept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "common/socketio/Handshake.h"

namespace ludo::sio {
namespace {

using std::chrono::milliseconds;

// As a socket.io 4 server with transports ["websocket"] writes it.
constexpr const char* kRealOpenFrame =
    R"(0{"sid":"65Cc74Bt78wIsNVpAAAA","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";

// Runs the two decoding steps a client needs. An error from the first is returned as it is, so a
// refusal may come from either layer; a valid packet of another type, such as 2probe, gets as far
// as decode_handshake and is refused there.
CodecResult<Handshake> read(std::string_view frame) {
  const auto packet = decode_engine_packet(frame, DecodeLimits{});
  if (!packet) return packet.error();
  return decode_handshake(packet.value(), DecodeLimits{});
}

TEST(Handshake, ServerWritesTheOpenFrameSocketIoWrites) {
  // The fields are set by position: sid, upgrades, ping interval, ping timeout, maximum payload.
  const Handshake handshake{
      "65Cc74Bt78wIsNVpAAAA", {}, milliseconds(25'000), milliseconds(20'000), 1'000'000};
  const auto frame = encode_handshake(handshake);
  ASSERT_TRUE(frame.ok()) << frame.error().message;
  // Comparing the whole text also fixes the order of the keys and the absence of spaces.
  EXPECT_EQ(frame.value(), kRealOpenFrame);

  // The interval and the timeout differ, so swapping the two fields would show up in the text. A
  // filled upgrades list covers what the first handshake leaves empty.
  const Handshake ours{"s1", {"websocket"}, milliseconds(25'000), milliseconds(60'000), 65'536};
  const auto our_frame = encode_handshake(ours);
  ASSERT_TRUE(our_frame.ok()) << our_frame.error().message;
  EXPECT_EQ(
      our_frame.value(),
      R"(0{"sid":"s1","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":60000,"maxPayload":65536})");
  const auto back = read(our_frame.value());
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back.value(), ours);
}

TEST(Handshake, ClientReadsOpenFramesInAnyKeyOrder) {
  const auto real = read(kRealOpenFrame);
  ASSERT_TRUE(real.ok()) << real.error().message;
  EXPECT_EQ(
      real.value(),
      (Handshake{
          "65Cc74Bt78wIsNVpAAAA", {}, milliseconds(25'000), milliseconds(20'000), 1'000'000}));

  // This frame also shows what the reader lets through: a maxPayload of 0, an unknown key, an
  // upgrade name it need not know, and a timeout of 5 that is shorter than the interval of 7.
  const auto reordered = read(
      R"(0{"maxPayload":0,"pingTimeout":5,"pingInterval":7,"upgrades":["websocket","x"],"sid":"q","later":{"k":1}})");
  ASSERT_TRUE(reordered.ok()) << reordered.error().message;
  EXPECT_EQ(reordered.value(),
            (Handshake{"q", {"websocket", "x"}, milliseconds(7), milliseconds(5), 0}));
}

struct RefusalRow {
  std::string frame;
  CodecErrc code;
  std::string message;
};

TEST(Handshake, ClientRefusesABrokenOpenFrame) {
  // Holds all but the opening brace and the sid, so a row can put its own sid in front of it.
  const std::string rest =
      R"("upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
  // Holds the opening brace and a valid sid with its comma, so a row can follow it with fields of
  // which one is wrong or left out.
  const std::string head = R"(0{"sid":"a",)";
  // A key that is left out gets the same message as one of the wrong type, as the rows without
  // sid, upgrades, pingTimeout and maxPayload show. The last maxPayload, 18446744073709551615, is
  // 2^64 - 1: it fits an unsigned 64-bit integer and is refused all the same.
  const std::vector<RefusalRow> rows{
      {"0", CodecErrc::truncated, "OPEN packet has no handshake"},
      {"2probe", CodecErrc::malformed, "expected an OPEN packet"},
      {R"(0{"sid":"a")", CodecErrc::truncated, "handshake ends inside its JSON"},
      {"0[]", CodecErrc::malformed, "handshake is not a JSON object"},
      {"0hello", CodecErrc::malformed, "handshake is not valid JSON (syntax error)"},
      {"0{" + rest, CodecErrc::malformed, "handshake \"sid\" is not a text"},
      {R"(0{"sid":7,)" + rest, CodecErrc::malformed, "handshake \"sid\" is not a text"},
      {R"(0{"sid":"",)" + rest, CodecErrc::malformed, "handshake \"sid\" is empty"},
      {head + R"("pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"upgrades\" is not an array"},
      {head + R"("upgrades":[1],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"upgrades\" holds a value that is not a text"},
      {head + R"("upgrades":[],"pingInterval":"25000","pingTimeout":20000,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"pingInterval\" is not an integer"},
      {head + R"("upgrades":[],"pingInterval":2.5,"pingTimeout":20000,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"pingInterval\" is not an integer"},
      {head + R"("upgrades":[],"pingInterval":0,"pingTimeout":20000,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"pingInterval\" is not positive"},
      {head + R"("upgrades":[],"pingInterval":25000,"pingTimeout":-1,"maxPayload":1000000})",
       CodecErrc::malformed, "handshake \"pingTimeout\" is not positive"},
      {head + R"("upgrades":[],"pingInterval":25000,"maxPayload":1000000})", CodecErrc::malformed,
       "handshake \"pingTimeout\" is not an integer"},
      {head + R"("upgrades":[],"pingInterval":25000,"pingTimeout":20000})", CodecErrc::malformed,
       "handshake \"maxPayload\" is not a non-negative integer"},
      {head + R"("upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":-1})",
       CodecErrc::malformed, "handshake \"maxPayload\" is not a non-negative integer"},
      {head +
           R"("upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":18446744073709551615})",
       CodecErrc::malformed, "handshake \"maxPayload\" is not a non-negative integer"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    const auto handshake = read(row.frame);
    ASSERT_FALSE(handshake.ok());
    EXPECT_EQ(handshake.error().code, row.code);
    EXPECT_EQ(handshake.error().message, row.message);
  }
}

// Holds the expected message and a plain function pointer that breaks one field of a valid
// handshake. The lambdas in the table convert to it because they capture nothing.
struct SpoiltRow {
  std::string message;
  void (*spoil)(Handshake&);
};

TEST(Handshake, ServerRefusesToWriteAHandshakeClientsWouldRefuse) {
  // These mirror refusals on the reading side: an empty sid, times that are not positive, and the
  // same top value of maxPayload. The single byte FF is not valid UTF-8, so an upgrade name
  // holding it cannot be written.
  const std::vector<SpoiltRow> rows{
      {"handshake \"sid\" is empty", [](Handshake& h) { h.sid.clear(); }},
      {"handshake \"pingInterval\" is not positive",
       [](Handshake& h) { h.ping_interval = milliseconds(0); }},
      {"handshake \"pingTimeout\" is not positive",
       [](Handshake& h) { h.ping_timeout = milliseconds(-5); }},
      {"handshake \"maxPayload\" is out of range",
       [](Handshake& h) { h.max_payload = std::numeric_limits<std::uint64_t>::max(); }},
      {"handshake text is not valid UTF-8", [](Handshake& h) { h.upgrades = {"\xFF"}; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    // Built afresh for each row, so that the field spoilt by one row does not carry over into the
    // next and hide its message.
    Handshake handshake{"sid", {}, milliseconds(25'000), milliseconds(20'000), 1'000'000};
    row.spoil(handshake);
    const auto frame = encode_handshake(handshake);
    ASSERT_FALSE(frame.ok()) << frame.value();
    // The fault lies in the value passed in, not in received text, hence invalid_argument where
    // the reader says malformed.
    EXPECT_EQ(frame.error().code, CodecErrc::invalid_argument);
    EXPECT_EQ(frame.error().message, row.message);
  }
}

}  // namespace
}  // namespace ludo::sio

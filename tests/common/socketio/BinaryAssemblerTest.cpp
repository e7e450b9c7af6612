/*
 * Drives BinaryAssembler with packets decoded from wire text and with raw attachment bytes. A
 * packet that announces no attachment comes straight back from take_packet; one that does gives an
 * ok result holding no packet, and the take_attachment call that fills its last slot returns it.
 * Calls have to alternate in that order: a text packet sent while an attachment is due is refused,
 * and the held packet is dropped with it.
 */
#include "common/socketio/BinaryAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"

namespace ludo::sio {
namespace {

// A text that does not decode marks the test as failed and yields a default-built packet, so
// callers can pass the result on unchecked.
SocketPacket decoded(std::string_view text) {
  auto packet = decode_socket_packet(text, DecodeLimits{});
  EXPECT_TRUE(packet.ok()) << packet.error().message;
  return packet.ok() ? std::move(packet).value() : SocketPacket{};
}

TEST(BinaryAssembler, HoldsAPacketUntilItsLastAttachmentCame) {
  BinaryAssembler assembler(DecodeLimits{});
  const auto plain = assembler.take_packet(decoded(R"(2["x"])"));
  ASSERT_TRUE(plain.ok() && plain.value());
  EXPECT_TRUE((*plain.value() == SocketPacket{EventPacket{"/", {}, "x", {}}}));

  const auto held = assembler.take_packet(decoded(R"(52-["photo",{"_placeholder":true,"num":1},{"_placeholder":true,"num":0}])"));
  ASSERT_TRUE(held.ok());
  EXPECT_FALSE(held.value());
  EXPECT_TRUE(assembler.waiting());
  // The explicit length 2 keeps the leading zero byte, at which a plain C string would end.
  const auto first = assembler.take_attachment(std::string("\x00\xFF", 2));
  ASSERT_TRUE(first.ok());
  EXPECT_FALSE(first.value());
  // An empty attachment still fills a slot, so this second one completes the packet.
  const auto last = assembler.take_attachment("");
  ASSERT_TRUE(last.ok() && last.value());
  const auto& event = std::get<EventPacket>(*last.value());
  EXPECT_EQ(event.name, "photo");
  // Attachments stay in order of arrival, although the text names num 1 before num 0.
  EXPECT_EQ(event.attachments, (std::vector<std::string>{std::string("\x00\xFF", 2), ""}));
  EXPECT_FALSE(assembler.waiting());

  const auto ack = assembler.take_packet(decoded(R"(61-4[{"_placeholder":true,"num":0}])"));
  ASSERT_TRUE(ack.ok());
  EXPECT_FALSE(ack.value());
  const auto answered = assembler.take_attachment("bytes");
  ASSERT_TRUE(answered.ok() && answered.value());
  EXPECT_EQ(std::get<AckPacket>(*answered.value()).attachments, std::vector<std::string>{"bytes"});
}

TEST(BinaryAssembler, RefusesWhatNoPeerSendsAndKeepsNothingAfter) {
  {
    BinaryAssembler assembler(DecodeLimits{});
    const auto stray = assembler.take_attachment("x");
    ASSERT_FALSE(stray.ok());
    EXPECT_EQ(stray.error().message, "a binary message came that no packet announced");
  }
  {
    BinaryAssembler assembler(DecodeLimits{});
    ASSERT_TRUE(assembler.take_packet(decoded(R"(51-["x",{"_placeholder":true,"num":0}])")).ok());
    const auto text = assembler.take_packet(decoded(R"(2["y"])"));
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().code, CodecErrc::malformed);
    EXPECT_FALSE(assembler.waiting());
  }
  {
    DecodeLimits limits;
    // The limit applies to the attachments' sum: 6 + 5 = 11 bytes is over 10, though either one
    // would fit alone.
    limits.max_frame_bytes = 10;
    BinaryAssembler assembler(limits);
    ASSERT_TRUE(assembler.take_packet(decoded(R"(52-["x",{"_placeholder":true,"num":0}])")).ok());
    ASSERT_TRUE(assembler.take_attachment("123456").ok());
    const auto over = assembler.take_attachment("12345");
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().code, CodecErrc::too_large);
    EXPECT_FALSE(assembler.waiting());
  }
}

}  // namespace
}  // namespace ludo::sio

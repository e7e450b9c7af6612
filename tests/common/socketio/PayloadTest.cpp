/*
 * Tests polling bodies, in which several packets are joined by the separator byte 0x1E.
 * PayloadReader hands them out one by one, turning those that start with b from Base64 into bytes,
 * until the body ends or a broken packet stops it. encode_payload does the joining, and its result
 * is read back.
 */
#include "common/socketio/Payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"

namespace ludo::sio {
namespace {

struct Read {
  std::vector<PayloadPacket> packets;
  std::string refusal;  // empty when the whole body was read
};

// A call to next() has three outcomes: an error, an ok result holding nothing at the end, or a
// packet. After an error one more call must report the end, so that a caller's loop cannot run on
// past it.
Read read_all(std::string_view body) {
  PayloadReader reader(body);
  Read read;
  for (;;) {
    auto next = reader.next();
    if (!next) {
      read.refusal = next.error().message;
      EXPECT_FALSE(reader.next().value()) << "nothing may follow a refusal";
      return read;
    }
    if (!next.value()) return read;
    read.packets.push_back(std::move(*next.value()));
  }
}

TEST(Payload, ReadsThePacketsEngineIoJoins) {
  struct Row {
    std::string body;
    std::vector<PayloadPacket> packets;
  };
  // In bAP8A the b marks binary data and AP8A is Base64 for 00 FF 00; a b alone is an empty binary
  // packet. The literals are split after \x1e because a following b or digit would join the hex
  // escape.
  const std::vector<Row> rows{
      {"40", {{false, "40"}}},
      {"3\x1e" R"(42["x",{"a":"b"}])" "\x1e" "6", {{false, "3"}, {false, R"(42["x",{"a":"b"}])"}, {false, "6"}}},
      {"451-[\"x\",{\"_placeholder\":true,\"num\":0}]\x1e" "bAP8A", {{false, "451-[\"x\",{\"_placeholder\":true,\"num\":0}]"}, {true, std::string("\x00\xFF\x00", 3)}}},
      {"bAA==\x1e" "bAAE=\x1e" "b", {{true, std::string(1, '\0')}, {true, std::string("\x00\x01", 2)}, {true, ""}}},
      {"bTWFu", {{true, "Man"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.body);
    const Read read = read_all(row.body);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.packets, row.packets);
  }
}

TEST(Payload, StopsAtTheFirstBrokenPacket) {
  struct Row {
    std::string body;
    std::size_t packets_before;
    std::string refusal;
  };
  // The refused Base64 rows lack padding, have it in the wrong place, use the URL alphabet or have
  // a wrong length. A separator at the end counts as starting another, empty packet.
  const std::vector<Row> rows{
      {"", 0, "empty polling payload"},
      {"\x1e", 0, "empty packet in a polling payload"},
      {"40\x1e", 1, "empty packet in a polling payload"},
      {"40\x1e\x1e" "3", 1, "empty packet in a polling payload"},
      {"bAQ", 0, "binary packet in a polling payload is not standard Base64"},
      {"bA=QI", 0, "binary packet in a polling payload is not standard Base64"},
      {"b-_8A", 0, "binary packet in a polling payload is not standard Base64"},
      {"bAA=A\x1e" "3", 0, "binary packet in a polling payload is not standard Base64"},
      {"3\x1e" "bAQIDB\x1e" "3", 1, "binary packet in a polling payload is not standard Base64"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.body);
    const Read read = read_all(row.body);
    // Packets read before the broken one still count as delivered.
    EXPECT_EQ(read.packets.size(), row.packets_before);
    EXPECT_EQ(read.refusal, row.refusal);
  }
}

TEST(Payload, JoinsPacketsWithTheRecordSeparator) {
  EXPECT_EQ(encode_payload({"2"}), "2");
  EXPECT_EQ(encode_payload({"40{\"sid\":\"a\"}", "42[\"x\"]", "6"}), "40{\"sid\":\"a\"}\x1e" "42[\"x\"]\x1e" "6");
  const std::string body = encode_payload({"3", "42[\"y\"]"});
  EXPECT_EQ(read_all(body).packets, (std::vector<PayloadPacket>{{false, "3"}, {false, "42[\"y\"]"}}));
}

}  // namespace
}  // namespace ludo::sio

/*
 * Tests the Socket.IO packet codec, which turns one text into a typed packet and back. Tables hold
 * the forms that work in both directions, those that are read but written differently, and those
 * refused when reading or when writing, with code and message. Further tests cover text escapes,
 * binary packets with their placeholders, the limits on size and nesting, and numbers. The
 * expected JSON values are parsed from short literals by two helpers.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "common/socketio/SocketPacket.h"

namespace ludo::sio {
namespace {

namespace json = boost::json;

// The text must be a JSON array, and for an event it leaves out the name, which the packet holds
// on its own. parse throws on invalid text, so a mistyped row fails the test.
json::array args(std::string_view text) { return json::parse(text).as_array(); }
json::object object(std::string_view text) { return json::parse(text).as_object(); }

// One text and the packet it stands for; the tests decide in which directions the pair has to
// hold.
struct WireRow {
  std::string text;
  SocketPacket packet;
};

// Text as socket.io 4 writes it (cross-checked against socket.io-parser and a live server), with
// the packet it stands for. Each row is checked in both directions.
std::vector<WireRow> wire_rows() {
  // A text is a type digit, a namespace closed by a comma unless it is "/", an ack id if there is
  // one, then the JSON: 2/admin,13["x"] is event 2 in /admin with ack id 13. An ack id of 0 is not
  // the same as none, and an empty event name is allowed. The largest id is 2^64 - 1. In a
  // CONNECT_ERROR, data that is null differs from data that is absent, and the two must not be
  // merged.
  return {
      {R"(2["REQ_LOGIN",{"UserName":"a"}])",
       EventPacket{"/", {}, "REQ_LOGIN", args(R"([{"UserName":"a"}])")}},
      {R"(2["x"])", EventPacket{"/", {}, "x", {}}},
      {R"(2/admin,["x"])", EventPacket{"/admin", {}, "x", {}}},
      {R"(213["x"])", EventPacket{"/", 13, "x", {}}},
      {R"(2/admin,13["x"])", EventPacket{"/admin", 13, "x", {}}},
      {R"(20[""])", EventPacket{"/", 0, "", {}}},
      {R"(218446744073709551615["x"])",
       EventPacket{"/", std::numeric_limits<std::uint64_t>::max(), "x", {}}},
      {R"(2["GET_LOGIN_RESULT",{"result":"success","points":12},-7,true,null,[{"a":["b"]}]])",
       EventPacket{"/",
                   {},
                   "GET_LOGIN_RESULT",
                   args(R"([{"result":"success","points":12},-7,true,null,[{"a":["b"]}]])")}},
      {R"(37["done",2])", AckPacket{"/", 7, args(R"(["done",2])")}},
      {R"(313[])", AckPacket{"/", 13, {}}},
      {R"(3/admin,13[{"ok":true}])", AckPacket{"/admin", 13, args(R"([{"ok":true}])")}},
      {"0", ConnectPacket{"/", {}}},
      {R"(0{"token":"abc"})", ConnectPacket{"/", object(R"({"token":"abc"})")}},
      {"0/admin,", ConnectPacket{"/admin", {}}},
      {R"(0/admin,{"token":"abc"})", ConnectPacket{"/admin", object(R"({"token":"abc"})")}},
      {R"(0{"sid":"EFhvTh80bUMVBfnuAAAA"})",
       ConnectPacket{"/", object(R"({"sid":"EFhvTh80bUMVBfnuAAAA"})")}},
      {"1", DisconnectPacket{"/"}},
      {"1/admin,", DisconnectPacket{"/admin"}},
      {R"(4{"message":"Not authorized"})", ConnectErrorPacket{"/", "Not authorized", {}}},
      {R"(4/admin,{"message":"Not authorized","data":{"code":3}})",
       ConnectErrorPacket{"/admin", "Not authorized", json::value(object(R"({"code":3})"))}},
      {R"(4{"message":"","data":null})", ConnectErrorPacket{"/", "", json::value(nullptr)}},
  };
}

TEST(SocketPacket, WritesAndReadsTheWireForms) {
  for (const auto& row : wire_rows()) {
    SCOPED_TRACE(row.text);
    // Writing is checked first and against the fixed text, so an error shared by encoder and
    // decoder cannot cancel itself out as it could in a mere round trip.
    const auto encoded = encode_socket_packet(row.packet);
    ASSERT_TRUE(encoded.ok()) << encoded.error().message;
    EXPECT_EQ(encoded.value(), row.text);

    const auto decoded = decode_socket_packet(row.text, DecodeLimits{});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_TRUE(decoded.value() == row.packet) << "decoded as " << wire_text(decoded.value());
  }
}

TEST(SocketPacket, ReadsFormsSocketIoAcceptsButDoesNotWrite) {
  // These rows are checked for reading alone, because the encoder would give another text:
  // 2013["x"] becomes 213["x"], spaces are dropped, and 0/admin gets its comma back.
  const std::vector<WireRow> rows{
      {R"(4"Not authorized")",
       ConnectErrorPacket{"/", "Not authorized", {}}},  // protocol 4 servers
      {R"(2013["x"])", EventPacket{"/", 13, "x", {}}},
      {R"(2[ "x" , 1 ])", EventPacket{"/", {}, "x", args("[1]")}},
      {R"(0{"token":"a","token":"b"})",
       ConnectPacket{"/", object(R"({"token":"b"})")}},  // last wins
      {R"(4{"message":"x","extra":1})", ConnectErrorPacket{"/", "x", {}}},
      {"0/admin", ConnectPacket{"/admin", {}}},  // some clients leave the "," out
      {"1/admin", DisconnectPacket{"/admin"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto decoded = decode_socket_packet(row.text, DecodeLimits{});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_TRUE(decoded.value() == row.packet) << "decoded as " << wire_text(decoded.value());
  }
}

// The JSON side includes its surrounding quotes, so it can be placed into a packet text as it is.
struct TextRow {
  std::string value;  // UTF-8 as our code holds it
  std::string json;   // as JSON.stringify writes it
};

TEST(SocketPacket, EscapesTextAsJsonStringifyDoes) {
  const std::vector<TextRow> rows{
      {R"(quote" backslash\ slash/)", R"("quote\" backslash\\ slash/")"},
      {"\n\t\r\b\f", R"("\n\t\r\b\f")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8",
       "\"caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json);
    // The text sits in an object inside the arguments, so the escaping is tested on a nested value
    // and not on the event name.
    const EventPacket event{"/", {}, "REQ_CHAT", json::array{json::object{{"message", row.value}}}};
    const auto encoded = encode_socket_packet(event);
    ASSERT_TRUE(encoded.ok()) << encoded.error().message;
    EXPECT_EQ(encoded.value(), R"(2["REQ_CHAT",{"message":)" + row.json + "}]");
  }
}

TEST(SocketPacket, ReadsEscapesIntoUtf8) {
  const std::vector<TextRow> rows{
      {"\xC3\xA9", R"("\u00e9")"},
      {"\xC3\xA9", R"("\u00E9")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},  // non-BMP as a surrogate pair
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"\"\\/\b\f\n\r\t", R"("\"\\\/\b\f\n\r\t")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json);
    const auto decoded = decode_socket_packet(R"(2["x",)" + row.json + "]", DecodeLimits{});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    const auto& event = std::get<EventPacket>(decoded.value());
    // The event name "x" is not among the arguments, so one is left. The size has to be checked
    // before args[0] is read.
    ASSERT_EQ(event.args.size(), 1U);
    // Both sides are compared as std::string with their lengths, so the text after an embedded
    // zero byte counts too.
    EXPECT_EQ(std::string(event.args[0].as_string()), row.value);
  }
}

// Code and message are both fixed, so rewording an error means changing its row here.
struct RefusalRow {
  std::string text;
  CodecErrc code;
  std::string message;
};

TEST(SocketPacket, RefusesBrokenPacketsWithAClearReason) {
  // Truncated means the text stops too early, malformed that it is wrong as it stands. The order
  // of checks shows in the messages: 3{"a":1} lacks an ack id and is refused for that before its
  // payload is looked at. The id 18446744073709551616 is 2^64, one too many for 64 bits. In
  // 517-["x"] the count is 17, one above the 16 allowed, and a count with far too many digits must
  // give the same answer instead of wrapping round to a small number.
  const std::vector<RefusalRow> rows{
      {"", CodecErrc::truncated, "empty Socket.IO packet"},
      {"2", CodecErrc::truncated, "EVENT packet has no payload"},
      {"2/admin,", CodecErrc::truncated, "EVENT packet has no payload"},
      {"213", CodecErrc::truncated, "EVENT packet has no payload"},
      // Without its ',' a namespace runs to the end, and the payload is missing.
      {"2/admin", CodecErrc::truncated, "EVENT packet has no payload"},
      {R"(2/admin["x"])", CodecErrc::truncated, "EVENT packet has no payload"},
      {R"(2["x")", CodecErrc::truncated, "EVENT payload ends inside its JSON"},
      {R"(2["REQ_LOGIN",{"UserName":"a)", CodecErrc::truncated,
       "EVENT payload ends inside its JSON"},
      {"3", CodecErrc::truncated, "ACK packet has no payload"},
      {"313", CodecErrc::truncated, "ACK packet has no payload"},
      {"4", CodecErrc::truncated, "CONNECT_ERROR packet has no payload"},
      {"3[]", CodecErrc::malformed, "ACK packet has no ack id"},
      {R"(3{"a":1})", CodecErrc::malformed, "ACK packet has no ack id"},
      {R"(31{"a":1})", CodecErrc::malformed, "ACK payload is not a JSON array"},
      {R"(2{"a":1})", CodecErrc::malformed, "EVENT payload is not a JSON array"},
      {"2[]", CodecErrc::malformed, "EVENT payload has no event name"},
      {"2[1]", CodecErrc::malformed, "event name is not a JSON string"},
      {R"(2["connect"])", CodecErrc::malformed, "event name \"connect\" is reserved"},
      {R"(2/admin,["disconnect",1])", CodecErrc::malformed,
       "event name \"disconnect\" is reserved"},
      {R"(2["removeListener"])", CodecErrc::malformed, "event name \"removeListener\" is reserved"},
      {R"(2["x"]junk)", CodecErrc::malformed, "EVENT payload is not valid JSON (extra data)"},
      {"2nonsense", CodecErrc::malformed, "EVENT payload is not valid JSON (syntax error)"},
      {R"(2["x","\ud800"])", CodecErrc::malformed,
       "EVENT payload is not valid JSON (syntax error)"},
      {R"(2["x",1e999])", CodecErrc::malformed, "EVENT payload holds a number out of range"},
      {"0[1]", CodecErrc::malformed, "CONNECT payload is not a JSON object"},
      {"0null", CodecErrc::malformed, "CONNECT payload is not a JSON object"},
      {R"(1{"a":1})", CodecErrc::malformed, "DISCONNECT packet carries a payload"},
      {"4{}", CodecErrc::malformed, "CONNECT_ERROR payload has no \"message\" text"},
      {R"(4{"message":5})", CodecErrc::malformed, "CONNECT_ERROR payload has no \"message\" text"},
      {"4[1]", CodecErrc::malformed, "CONNECT_ERROR payload has no \"message\" text"},
      {"013{}", CodecErrc::malformed, "CONNECT packet carries an ack id"},
      {"113", CodecErrc::malformed, "DISCONNECT packet carries an ack id"},
      {R"(413{"message":"x"})", CodecErrc::malformed, "CONNECT_ERROR packet carries an ack id"},
      {R"(218446744073709551616["x"])", CodecErrc::malformed,
       "EVENT ack id does not fit in 64 bits"},
      {"2/\xFF,[\"x\"]", CodecErrc::malformed, "namespace is not valid UTF-8"},
      {R"(7["x"])", CodecErrc::malformed, "unknown Socket.IO packet type '7'"},
      {R"(/admin,["x"])", CodecErrc::malformed, "unknown Socket.IO packet type '/'"},
      {R"(5["x"])", CodecErrc::malformed, "BINARY_EVENT packet has no attachment count"},
      {R"(5-["x"])", CodecErrc::malformed, "BINARY_EVENT packet has no attachment count"},
      {R"(5a-["x"])", CodecErrc::malformed, "BINARY_EVENT packet has no attachment count"},
      {R"(50-["x"])", CodecErrc::malformed, "BINARY_EVENT packet announces no attachment"},
      {R"(517-["x"])", CodecErrc::too_large, "BINARY_EVENT announces more than 16 attachments"},
      {R"(599999999999999999999999-["x"])", CodecErrc::too_large,
       "BINARY_EVENT announces more than 16 attachments"},
      {R"(51-["x",{"_placeholder":true,"num":1}])", CodecErrc::malformed,
       "BINARY_EVENT placeholder names no attachment of the 1"},
      {R"(51-["x",[{"_placeholder":true,"num":-1}]])", CodecErrc::malformed,
       "BINARY_EVENT placeholder names no attachment of the 1"},
      {R"(51-["x",{"_placeholder":true}])", CodecErrc::malformed,
       "BINARY_EVENT placeholder names no attachment of the 1"},
      {R"(61-[{"_placeholder":true,"num":0}])", CodecErrc::malformed, "ACK packet has no ack id"},
      {R"(51-)", CodecErrc::truncated, "EVENT packet has no payload"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto decoded = decode_socket_packet(row.text, DecodeLimits{});
    // The decoded packet is printed as wire text if one comes back, which shows what the decoder
    // took the broken text for.
    ASSERT_FALSE(decoded.ok()) << "decoded as " << wire_text(decoded.value());
    EXPECT_EQ(decoded.error().code, row.code);
    EXPECT_EQ(decoded.error().message, row.message);
  }
}

// Binary packets as socket.io-parser writes them: the text says how many attachments follow and
// holds a placeholder where each goes; the slots stay empty until the attachments come.
TEST(SocketPacket, ReadsBinaryPacketsWithEmptySlotsForTheirAttachments) {
  // The attachment count and its dash come before the namespace and the ack id: 52-/admin,7 is
  // binary event 5 with 2 attachments in /admin and ack id 7. Placeholders stay in the arguments
  // as plain objects, and the attachments list gets one empty string for each one announced. The
  // "yes" row announces an attachment that no placeholder names, and is accepted.
  const std::vector<WireRow> rows{
      {R"(51-["photo",{"data":{"_placeholder":true,"num":0}}])",
       EventPacket{"/", {}, "photo", args(R"([{"data":{"_placeholder":true,"num":0}}])"), {""}}},
      {R"(52-/admin,7["x",[{"_placeholder":true,"num":1},{"_placeholder":true,"num":0}]])",
       EventPacket{"/admin", 7, "x",
                   args(R"([[{"_placeholder":true,"num":1},{"_placeholder":true,"num":0}]])"),
                   {"", ""}}},
      // A placeholder flag that is not `true` is plain data, as socket.io reads it.
      {R"(51-["x",{"_placeholder":"yes","num":9}])",
       EventPacket{"/", {}, "x", args(R"([{"_placeholder":"yes","num":9}])"), {""}}},
      {R"(61-13[{"_placeholder":true,"num":0}])",
       AckPacket{"/", 13, args(R"([{"_placeholder":true,"num":0}])"), {""}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto decoded = decode_socket_packet(row.text, DecodeLimits{});
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // The failure text leaves out wire_text, since the encoder refuses packets with attachments,
    // as checked next.
    EXPECT_TRUE(decoded.value() == row.packet);
    // This system reads attachments but never sends any.
    const auto encoded = encode_socket_packet(row.packet);
    ASSERT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.error().code, CodecErrc::invalid_argument);
  }
}

TEST(SocketPacket, BoundsSizeAndNesting) {
  // Both limits are small enough to reach by hand. The first text is 14 bytes long and nests 4
  // levels, the argument array itself being the first, so it just fits.
  const DecodeLimits limits{.max_frame_bytes = 16, .max_json_depth = 4};
  EXPECT_TRUE(decode_socket_packet(R"(2["x",[[[1]]]])", limits).ok());

  // One more pair of brackets makes 5 levels and 16 bytes. The size is still within the limit, so
  // the refusal can come from the depth alone.
  const auto deep = decode_socket_packet(R"(2["x",[[[[1]]]]])", limits);
  ASSERT_FALSE(deep.ok());
  EXPECT_EQ(deep.error().code, CodecErrc::too_large);
  EXPECT_EQ(deep.error().message, "EVENT payload nests deeper than 4 levels");

  // This text nests a single level but has 17 bytes, one over the limit, so here the size decides.
  const auto big = decode_socket_packet(R"(2["x","abcdefgh"])", limits);
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(big.error().code, CodecErrc::too_large);
  EXPECT_EQ(big.error().message, "packet of 17 bytes exceeds the limit of 16 bytes");

  // The default depth stops a payload built only to exhaust the parser's stack.
  const std::string bomb = "2[\"x\"," + std::string(1000, '[') + std::string(1000, ']') + "]";
  const auto refused = decode_socket_packet(bomb, DecodeLimits{});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, CodecErrc::too_large);
}

TEST(SocketPacket, RefusesToWriteWhatNoPeerCouldRead) {
  const double inf = std::numeric_limits<double>::infinity();
  // The reader ends a namespace at the first comma, so "/a,b" would come back as "/a" with a
  // broken payload behind it. JSON has no form for infinity or NaN, and the array inside the
  // arguments shows that nested values are searched as well. The UTF-8 rows put bad bytes in an
  // event name, an argument and an error message.
  const std::vector<std::pair<SocketPacket, std::string>> rows{
      {EventPacket{"admin", {}, "x", {}}, "namespace must start with '/' and hold no ','"},
      {EventPacket{"", {}, "x", {}}, "namespace must start with '/' and hold no ','"},
      {ConnectPacket{"/a,b", {}}, "namespace must start with '/' and hold no ','"},
      {EventPacket{"/", {}, "connect", {}}, "event name \"connect\" is reserved"},
      {EventPacket{"/", {}, "connect_error", {}}, "event name \"connect_error\" is reserved"},
      {EventPacket{"/", {}, "disconnecting", {}}, "event name \"disconnecting\" is reserved"},
      {EventPacket{"/", {}, "newListener", {}}, "event name \"newListener\" is reserved"},
      {EventPacket{"/", {}, "x", json::array{json::array{std::nan("")}}},
       "EVENT args hold a number that is not finite"},
      {AckPacket{"/", 1, json::array{inf}}, "ACK args hold a number that is not finite"},
      {ConnectPacket{"/", json::object{{"n", -inf}}},
       "CONNECT data holds a number that is not finite"},
      {ConnectErrorPacket{"/", "x", json::value(inf)},
       "CONNECT_ERROR data holds a number that is not finite"},
      {EventPacket{"/", {}, "x\xFF", {}}, "packet text is not valid UTF-8"},
      {EventPacket{"/", {}, "x", json::array{"\xC0\xAF"}}, "packet text is not valid UTF-8"},
      {ConnectErrorPacket{"/", "\xED\xA0\x80", {}}, "packet text is not valid UTF-8"},
  };
  for (const auto& [packet, message] : rows) {
    SCOPED_TRACE(message);
    const auto encoded = encode_socket_packet(packet);
    ASSERT_FALSE(encoded.ok()) << "encoded as " << encoded.value();
    // One code covers all these refusals, so the message is what tells the caller which rule was
    // broken.
    EXPECT_EQ(encoded.error().code, CodecErrc::invalid_argument);
    EXPECT_EQ(encoded.error().message, message);
  }
}

TEST(SocketPacket, FractionsAndLargeNumbersSurviveARoundTrip) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if it stays an
  // integer throughout. The 30-digit number is too large for 64 bits and is kept as a double.
  const EventPacket event{
      "/", {}, "x", args("[1.5, -0.25, 1e300, 123456789012345678901234567890, 9007199254740993]")};
  const auto encoded = encode_socket_packet(event);
  ASSERT_TRUE(encoded.ok()) << encoded.error().message;
  const auto decoded = decode_socket_packet(encoded.value(), DecodeLimits{});
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  // Values are compared instead of texts, because a double may be written in another form than the
  // one it was parsed from. The event is wrapped in a SocketPacket so that both sides have the
  // same type.
  EXPECT_TRUE(decoded.value() == SocketPacket{event}) << encoded.value();
}

}  // namespace
}  // namespace ludo::sio

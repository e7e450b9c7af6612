/*
 * Converts between a Handshake and the text of an Engine.IO open packet by way of a Boost.JSON
 * object. Both directions share invalid_field: encoding runs it first and reports
 * invalid_argument, decoding runs it last, on the filled struct, and reports malformed. Encoding
 * then serializes the object and hands the text to encode_engine_packet for the type digit.
 * Decoding starts from a packet whose digit is already split off, and checks the JSON type of a
 * key before it reads the value.
 */
#include "common/socketio/Handshake.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <limits>
#include <optional>
#include <utility>

#include "common/socketio/CodecText.h"

namespace ludo::sio {

namespace {

namespace json = boost::json;
using detail::invalid;
using detail::malformed;
using detail::truncated;

// The one rule set for both directions, so we never write an open packet we would refuse.
std::optional<std::string> invalid_field(const Handshake& handshake) {
  if (handshake.sid.empty()) return "handshake \"sid\" is empty";
  if (handshake.ping_interval.count() <= 0) return "handshake \"pingInterval\" is not positive";
  if (handshake.ping_timeout.count() <= 0) return "handshake \"pingTimeout\" is not positive";
  // The field is unsigned, but decoding reads it through read_int64, so 9223372036854775808 (2^63)
  // could be written yet not read back.
  if (handshake.max_payload >
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return "handshake \"maxPayload\" is out of range";
  }
  return std::nullopt;
}

// An integer JSON number that fits int64; nothing for a fraction, a text or a larger number.
std::optional<std::int64_t> read_int64(const json::object& object, std::string_view key) {
  const auto* value = object.if_contains(key);
  // Boost.JSON stores 25000 as int64, 25000.0 as double and 9223372036854775808 as uint64, so the
  // last two give nothing, just as a missing key does.
  if (value == nullptr || !value->is_int64()) return std::nullopt;
  return value->get_int64();
}

}  // namespace

CodecResult<std::string> encode_handshake(const Handshake& handshake) {
  if (auto problem = invalid_field(handshake)) return invalid(*problem);
  json::array upgrades;
  for (const auto& upgrade : handshake.upgrades) upgrades.emplace_back(upgrade);
  const json::object payload{
      {"sid", handshake.sid},
      {"upgrades", std::move(upgrades)},
      {"pingInterval", handshake.ping_interval.count()},
      {"pingTimeout", handshake.ping_timeout.count()},
      {"maxPayload", handshake.max_payload},
  };
  std::string text = json::serialize(payload);
  // One check of the finished text covers the sid and the upgrades together. It has to come before
  // encode_engine_packet, which asserts that its data is valid UTF-8.
  if (!detail::is_valid_utf8(text)) {
    return invalid("handshake text is not valid UTF-8");
  }
  return encode_engine_packet(EnginePacket{EngineType::open, std::move(text)});
}

CodecResult<Handshake> decode_handshake(const EnginePacket& open, const DecodeLimits& limits) {
  if (open.type != EngineType::open) {
    return malformed("expected an OPEN packet");
  }
  if (open.data.empty()) return truncated("OPEN packet has no handshake");
  auto parsed = detail::parse_json(open.data, limits, "handshake");
  if (!parsed) return parsed.error();
  const auto* object = parsed.value().if_object();
  if (object == nullptr) return malformed("handshake is not a JSON object");

  Handshake handshake;
  const auto* sid = object->if_contains("sid");
  if (sid == nullptr || !sid->is_string()) return malformed("handshake \"sid\" is not a text");
  handshake.sid = std::string(sid->get_string());

  const auto* upgrades = object->if_contains("upgrades");
  if (upgrades == nullptr || !upgrades->is_array()) {
    return malformed("handshake \"upgrades\" is not an array");
  }
  for (const auto& upgrade : upgrades->get_array()) {
    if (!upgrade.is_string()) {
      return malformed("handshake \"upgrades\" holds a value that is not a text");
    }
    handshake.upgrades.emplace_back(upgrade.get_string());
  }

  const auto interval = read_int64(*object, "pingInterval");
  const auto timeout = read_int64(*object, "pingTimeout");
  const auto max_payload = read_int64(*object, "maxPayload");
  if (!interval) return malformed("handshake \"pingInterval\" is not an integer");
  if (!timeout) return malformed("handshake \"pingTimeout\" is not an integer");
  // Without the sign test, -1 would become 18446744073709551615 in the cast below and be reported
  // as out of range.
  if (!max_payload || *max_payload < 0) {
    return malformed("handshake \"maxPayload\" is not a non-negative integer");
  }
  handshake.ping_interval = std::chrono::milliseconds(*interval);
  handshake.ping_timeout = std::chrono::milliseconds(*timeout);
  handshake.max_payload = static_cast<std::uint64_t>(*max_payload);

  // The checks above settle JSON types; an empty sid or a "pingInterval" of 0 gets past them and
  // is refused here.
  if (auto problem = invalid_field(handshake)) return malformed(*problem);
  return handshake;
}

}  // namespace ludo::sio

/*
 * Writes Socket.IO packets as text and reads them back. Encoding picks an encode_body overload by
 * the variant's alternative, which builds the prefix with header(), appends the JSON, and leaves
 * the UTF-8 check to encode_socket_packet. Decoding strips the text from the left: type digit,
 * attachment count for binary types, then namespace and ack id in read_header; what remains is
 * parsed as JSON and given to the decoder for that type. Binary types reuse the EVENT and ACK
 * decoders, and with_attachments then checks their placeholders. Refusals travel back as
 * CodecResult errors.
 */
#include "common/socketio/SocketPacket.h"

#include <algorithm>
#include <array>
#include <boost/json/serialize.hpp>
#include <limits>
#include <utility>

#include "common/socketio/CodecText.h"

namespace ludo::sio {

namespace {

namespace json = boost::json;
using detail::invalid;
using detail::malformed;
using detail::truncated;

// socket.io keeps these names for its own events; its peers refuse packets that use them.
constexpr std::array<std::string_view, 6> kReservedEvents{
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};

// Indexed by the type digit minus '0', so the order must follow the digits: '5' gives
// BINARY_EVENT.
constexpr std::array<std::string_view, 7> kTypeNames{
    "CONNECT", "DISCONNECT", "EVENT", "ACK", "CONNECT_ERROR", "BINARY_EVENT", "BINARY_ACK"};

// The comparison is exact and case-sensitive: "connect" is reserved, "Connect" is not.
bool is_reserved(std::string_view name) {
  return std::find(kReservedEvents.begin(), kReservedEvents.end(), name) != kReservedEvents.end();
}

// ---- encoding ----

// Type digit, namespace unless it is the default one, then the ack id.
CodecResult<std::string> header(char type, const std::string& nsp,
                                std::optional<std::uint64_t> ack_id) {
  // A ',' inside the name would end it early for the reader: "/a,b" would come back as namespace
  // "/a" with "b" left over as payload.
  if (nsp.empty() || nsp.front() != '/' || nsp.find(',') != std::string::npos) {
    return invalid("namespace must start with '/' and hold no ','");
  }
  std::string text(1, type);
  // The ',' is written even when nothing follows, so a DISCONNECT from "/admin" becomes
  // "1/admin,".
  if (nsp != "/") {
    text += nsp;
    text += ',';
  }
  if (ack_id) text += std::to_string(*ack_id);
  return text;
}

// Appends the JSON array [head?, rest...] without copying `rest` into a new array.
void append_array(std::string& text, const std::string* head, const json::array& rest) {
  text += '[';
  if (head != nullptr) text += json::serialize(json::string_view(*head));
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // With a head, the first element of `rest` needs a comma too: head "x" and rest [1] give
    // ["x",1], while no head gives [1].
    if (i > 0 || head != nullptr) text += ',';
    text += json::serialize(rest[i]);
  }
  text += ']';
}

CodecResult<std::string> encode_body(const ConnectPacket& packet) {
  auto text = header('0', packet.nsp, std::nullopt);
  // Returns either the refusal from header() or a finished CONNECT without payload, such as "0".
  if (!text || !packet.data) return text;
  if (detail::has_non_finite(*packet.data)) {
    return invalid("CONNECT data holds a number that is not finite");
  }
  text.value() += json::serialize(*packet.data);
  return text;
}

CodecResult<std::string> encode_body(const DisconnectPacket& packet) {
  return header('1', packet.nsp, std::nullopt);
}

CodecResult<std::string> encode_body(const EventPacket& packet) {
  // Since attachments are refused here and for ACK, the encoders write digits 2 and 3 but never 5
  // or 6.
  if (!packet.attachments.empty()) return invalid("binary attachments are read, never written");
  if (is_reserved(packet.name)) return invalid("event name \"" + packet.name + "\" is reserved");
  if (detail::has_non_finite(packet.args)) {
    return invalid("EVENT args hold a number that is not finite");
  }
  auto text = header('2', packet.nsp, packet.ack_id);
  if (text) append_array(text.value(), &packet.name, packet.args);
  return text;
}

CodecResult<std::string> encode_body(const AckPacket& packet) {
  if (!packet.attachments.empty()) return invalid("binary attachments are read, never written");
  if (detail::has_non_finite(packet.args)) {
    return invalid("ACK args hold a number that is not finite");
  }
  auto text = header('3', packet.nsp, packet.ack_id);
  if (text) append_array(text.value(), nullptr, packet.args);
  return text;
}

CodecResult<std::string> encode_body(const ConnectErrorPacket& packet) {
  if (packet.data && detail::has_non_finite(*packet.data)) {
    return invalid("CONNECT_ERROR data holds a number that is not finite");
  }
  auto text = header('4', packet.nsp, std::nullopt);
  if (!text) return text;
  // The object is put together by hand so that `data` need not be copied into a new one;
  // serializing the message as a JSON string adds its quotes and escapes.
  text.value() += "{\"message\":" + json::serialize(json::string_view(packet.message));
  if (packet.data) text.value() += ",\"data\":" + json::serialize(*packet.data);
  text.value() += '}';
  return text;
}

// ---- decoding ----

// What stands between the type digit and the JSON payload.
struct Header {
  std::string nsp = "/";
  std::optional<std::uint64_t> ack_id;
  // A view into the text being decoded, so a Header must not outlive that text.
  std::string_view payload;
};

// For `/admin,13["x"]` this gives namespace "/admin", ack id 13 and payload ["x"]. Leading digits
// are taken as the ack id before any JSON is parsed, so a bare number is never seen as a payload.
CodecResult<Header> read_header(std::string_view rest, std::string_view type_name) {
  Header header;
  if (!rest.empty() && rest.front() == '/') {
    // socket.io ends a namespace at its ',' or at the end of the text, so "0/admin" connects.
    const auto comma = std::min(rest.find(','), rest.size());
    header.nsp = std::string(rest.substr(0, comma));
    // The namespace never passes through the JSON parser, so its UTF-8 has to be checked here.
    if (!detail::is_valid_utf8(header.nsp)) return malformed("namespace is not valid UTF-8");
    // Without a ',' `comma` is already the end of the text, and skipping one more character would
    // run past it; hence the cap.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  std::size_t digits = 0;
  std::uint64_t id = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
    const auto digit = static_cast<std::uint64_t>(rest[digits] - '0');
    // Tests before multiplying, so `id` cannot wrap. With id at 1844674407370955161, a next digit
    // of 5 gives exactly the 64-bit maximum and passes; a 6 is refused.
    if (id > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      return malformed(std::string(type_name) + " ack id does not fit in 64 bits");
    }
    id = id * 10 + digit;
    ++digits;
  }
  // Counting digits, not testing `id`, keeps an ack id of 0 apart from no ack id.
  if (digits > 0) header.ack_id = id;
  header.payload = rest.substr(digits);
  return header;
}

CodecResult<SocketPacket> decode_connect(Header header, std::optional<json::value> payload) {
  if (payload && !payload->is_object()) return malformed("CONNECT payload is not a JSON object");
  ConnectPacket packet{std::move(header.nsp), std::nullopt};
  if (payload) packet.data = std::move(payload->get_object());
  return SocketPacket{std::move(packet)};
}

CodecResult<SocketPacket> decode_disconnect(Header header,
                                            const std::optional<json::value>& payload) {
  // Even a JSON null counts as a payload here, because the optional is then set.
  if (payload) return malformed("DISCONNECT packet carries a payload");
  return SocketPacket{DisconnectPacket{std::move(header.nsp)}};
}

CodecResult<SocketPacket> decode_event(Header header, std::optional<json::value> payload) {
  if (!payload) return truncated("EVENT packet has no payload");
  auto* array = payload->if_array();
  if (array == nullptr) return malformed("EVENT payload is not a JSON array");
  if (array->empty()) return malformed("EVENT payload has no event name");
  const auto* name = array->front().if_string();
  if (name == nullptr) return malformed("event name is not a JSON string");
  if (is_reserved(*name)) return malformed("event name \"" + std::string(*name) + "\" is reserved");
  // `name` points into the array's first element, so the text must be copied before the erase
  // below. From ["x",1,2] the args become [1,2].
  EventPacket packet{std::move(header.nsp), header.ack_id, std::string(*name), {}};
  array->erase(array->begin());
  packet.args = std::move(*array);
  return SocketPacket{std::move(packet)};
}

CodecResult<SocketPacket> decode_ack(Header header, std::optional<json::value> payload) {
  if (!payload) return truncated("ACK packet has no payload");
  // AckPacket holds a plain number, not an optional, so a missing id must be refused before it is
  // dereferenced.
  if (!header.ack_id) return malformed("ACK packet has no ack id");
  auto* array = payload->if_array();
  if (array == nullptr) return malformed("ACK payload is not a JSON array");
  return SocketPacket{AckPacket{std::move(header.nsp), *header.ack_id, std::move(*array)}};
}

CodecResult<SocketPacket> decode_connect_error(Header header, std::optional<json::value> payload) {
  if (!payload) return truncated("CONNECT_ERROR packet has no payload");
  ConnectErrorPacket packet{std::move(header.nsp), {}, std::nullopt};
  // Protocol 4 servers sent the bare message text; protocol 5 sends {"message", "data"?}.
  if (const auto* text = payload->if_string()) {
    packet.message = std::string(*text);
    return SocketPacket{std::move(packet)};
  }
  auto* object = payload->if_object();
  // A payload that is neither a text nor an object, such as [1], leaves `object` null and ends in
  // the same refusal as a missing "message".
  const auto* message = object != nullptr ? object->if_contains("message") : nullptr;
  if (message == nullptr || !message->is_string()) {
    return malformed("CONNECT_ERROR payload has no \"message\" text");
  }
  packet.message = std::string(message->get_string());
  // A "data" of null is kept as a JSON null, which differs from an absent key and is written back
  // when encoded.
  if (auto* data = object->if_contains("data")) packet.data = std::move(*data);
  return SocketPacket{std::move(packet)};
}

// The "<count>-" that opens a binary packet: how many attachments follow it.
CodecResult<std::size_t> read_attachment_count(std::string_view& rest, std::string_view type_name,
                                               const DecodeLimits& limits) {
  // Takes what stands before the first '-'. If the count is missing, that dash may lie inside the
  // JSON, as in ["a-b"], and the text before it then fails the digits test.
  const auto dash = rest.find('-');
  const std::string_view digits = rest.substr(0, dash);
  if (dash == std::string_view::npos || digits.empty() ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return malformed(std::string(type_name) + " packet has no attachment count");
  }
  std::size_t count = 0;
  for (const char digit : digits) {
    // With a limit of 16, "17" is refused at its second digit, and "999999" stops at 99 without
    // reading on.
    count = count * 10 + static_cast<std::size_t>(digit - '0');
    // Checked digit by digit, so a long run of digits cannot overflow the count.
    if (count > limits.max_attachments) {
      return CodecError{CodecErrc::too_large, std::string(type_name) + " announces more than " +
                                                  std::to_string(limits.max_attachments) +
                                                  " attachments"};
    }
  }
  if (count == 0) return malformed(std::string(type_name) + " packet announces no attachment");
  // `rest` is the caller's own view; it moves past the '-' only on success, so that read_header
  // can start at the namespace.
  rest.remove_prefix(dash + 1);
  return count;
}

// socket.io replaces every {"_placeholder":true,"num":i} with attachment i, and refuses a packet
// whose placeholder names none: so do we, before any attachment is waited for.
bool placeholders_fit(const json::array& args, std::size_t count) {
  // An explicit stack replaces recursion. The order of visits does not matter, since one bad
  // placeholder decides the answer, and the pointers stay valid because `args` is not changed
  // meanwhile.
  std::vector<const json::value*> pending;
  for (const auto& element : args) pending.push_back(&element);
  while (!pending.empty()) {
    const json::value* current = pending.back();
    pending.pop_back();
    if (const auto* array = current->if_array()) {
      for (const auto& element : *array) pending.push_back(&element);
      continue;
    }
    const auto* object = current->if_object();
    if (object == nullptr) continue;
    const auto* flag = object->if_contains("_placeholder");
    // The flag must be the JSON value true; an object with "_placeholder":1 is searched like any
    // other.
    if (flag != nullptr && flag->is_bool() && flag->get_bool()) {
      const auto* num = object->if_contains("num");
      // With a count of 2, num 0 and 1 fit, while 2, -1 and 1.0 do not. Two placeholders may name
      // the same attachment, and one that no placeholder names is not refused.
      if (num == nullptr || !num->is_int64() || num->get_int64() < 0 ||
          static_cast<std::uint64_t>(num->get_int64()) >= count) {
        return false;
      }
      // A placeholder stands for its attachment as a whole, so its other members are not searched.
      continue;
    }
    for (const auto& member : *object) pending.push_back(&member.value());
  }
  return true;
}

// `Packet` must be the alternative that the decoder produced, or std::get throws.
template <class Packet>
CodecResult<SocketPacket> with_attachments(CodecResult<SocketPacket> decoded, std::size_t count,
                                           std::string_view type_name) {
  if (!decoded) return decoded;
  auto& packet = std::get<Packet>(decoded.value());
  if (!placeholders_fit(packet.args, count)) {
    return malformed(std::string(type_name) + " placeholder names no attachment of the " +
                     std::to_string(count));
  }
  // Creates `count` empty strings, so the vector's size tells how many binary messages are still
  // to come.
  packet.attachments.resize(count);
  return decoded;
}

}  // namespace

CodecResult<std::string> encode_socket_packet(const SocketPacket& packet) {
  // Each alternative of SocketPacket needs an encode_body overload; adding one without it fails to
  // compile.
  auto text = std::visit([](const auto& body) { return encode_body(body); }, packet);
  // Checking the finished text once covers namespace, event name and all strings in the JSON. A
  // refusal from encode_body skips the check and is returned as it is.
  if (text && !detail::is_valid_utf8(text.value())) {
    return invalid("packet text is not valid UTF-8");
  }
  return text;
}

CodecResult<SocketPacket> decode_socket_packet(std::string_view text, const DecodeLimits& limits) {
  if (auto too_large = detail::check_size(text, limits, "packet")) return std::move(*too_large);
  if (text.empty()) return truncated("empty Socket.IO packet");
  const char type = text.front();
  if (type < '0' || type > '6') {
    return malformed("unknown Socket.IO packet type " + detail::describe_char(type));
  }
  // The range check above keeps the index within the seven names.
  const std::string_view type_name = kTypeNames[static_cast<std::size_t>(type - '0')];
  const bool binary = type == '5' || type == '6';
  std::string_view rest = text.substr(1);
  std::size_t attachments = 0;
  // The count stands before the namespace, so it must be taken off `rest` before read_header runs.
  if (binary) {
    auto count = read_attachment_count(rest, type_name, limits);
    if (!count) return count.error();
    attachments = count.value();
  }
  auto header = read_header(rest, type_name);
  if (!header) return header.error();
  // For the other types a digit run after the namespace is refused, as in "07", a CONNECT with id
  // 7.
  const bool takes_ack = type == '2' || type == '3' || binary;
  if (header.value().ack_id && !takes_ack) {
    return malformed(std::string(type_name) + " packet carries an ack id");
  }
  std::optional<json::value> payload;
  // An empty payload leaves the optional unset, and the decoder for the type judges that: "0" is a
  // complete CONNECT, while "2" is a truncated EVENT.
  if (!header.value().payload.empty()) {
    auto parsed =
        detail::parse_json(header.value().payload, limits, std::string(type_name) + " payload");
    if (!parsed) return parsed.error();
    payload = std::move(parsed).value();
  }
  // The header and payload are moved from, which is fine because just one decoder runs per packet.
  switch (type) {
    case '0': return decode_connect(std::move(header).value(), std::move(payload));
    case '1': return decode_disconnect(std::move(header).value(), payload);
    case '2': return decode_event(std::move(header).value(), std::move(payload));
    case '3': return decode_ack(std::move(header).value(), std::move(payload));
    case '4': return decode_connect_error(std::move(header).value(), std::move(payload));
    default: break;
  }
  // For example, `51-["f",{"_placeholder":true,"num":0}]` becomes an event "f" with one argument,
  // the placeholder object, and one empty attachment.
  if (type == '5') {
    return with_attachments<EventPacket>(
        decode_event(std::move(header).value(), std::move(payload)), attachments, type_name);
  }
  return with_attachments<AckPacket>(decode_ack(std::move(header).value(), std::move(payload)),
                                     attachments, type_name);
}

}  // namespace ludo::sio

#pragma once
// Socket.IO protocol 5 packets, carried as the data of Engine.IO messages:
//   <type digit>[<attachments>-][<namespace>,][<ack id>][<JSON payload>]
// One struct per packet type, so a packet of the wrong shape cannot be built. The namespace is
// "/" unless said otherwise; it is left out of the text when it is "/". BINARY_EVENT (5) and
// BINARY_ACK (6) are an EventPacket or AckPacket with attachments: the text says how many binary
// messages follow it, and its JSON holds {"_placeholder":true,"num":i} where attachment i goes.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/socketio/CodecResult.h"
#include "common/socketio/DecodeLimits.h"

namespace ludo::sio {

// CONNECT (0): from a client, `data` is its auth object; from the server, {"sid": ...}.
struct ConnectPacket {
  std::string nsp = "/";
  std::optional<boost::json::object> data;

  bool operator==(const ConnectPacket&) const = default;
};

// DISCONNECT (1).
struct DisconnectPacket {
  std::string nsp = "/";

  bool operator==(const DisconnectPacket&) const = default;
};

// EVENT (2) or BINARY_EVENT (5): the JSON array [name, args...]; an ack id asks the peer to
// answer with an AckPacket.
struct EventPacket {
  std::string nsp = "/";
  std::optional<std::uint64_t> ack_id;
  std::string name;
  boost::json::array args;
  // One entry per binary attachment, in the order of their "num"; empty for a plain EVENT. As
  // decoded from the text they are all empty: BinaryAssembler fills them from the messages that
  // follow.
  std::vector<std::string> attachments{};

  bool operator==(const EventPacket&) const = default;
};

// ACK (3) or BINARY_ACK (6): the answer to the event that carried `ack_id`.
struct AckPacket {
  std::string nsp = "/";
  std::uint64_t ack_id = 0;
  boost::json::array args;
  std::vector<std::string> attachments{};  // as for EventPacket

  bool operator==(const AckPacket&) const = default;
};

// CONNECT_ERROR (4): the server refused the connection to `nsp`; payload {"message", "data"?}.
struct ConnectErrorPacket {
  std::string nsp = "/";
  std::string message;
  std::optional<boost::json::value> data;

  bool operator==(const ConnectErrorPacket&) const = default;
};

using SocketPacket =
    std::variant<ConnectPacket, DisconnectPacket, EventPacket, AckPacket, ConnectErrorPacket>;

// The packet's text, exactly as socket.io 4 writes it (for example 2/admin,13["x"]).
// invalid_argument when a peer could not read it: a namespace that does not start with '/' or
// holds ',', an event name socket.io reserves ("connect", "disconnect", ...), text that is not
// UTF-8, or a number that is infinite or NaN; and for a packet with attachments, since this
// system reads binary attachments but never sends any.
CodecResult<std::string> encode_socket_packet(const SocketPacket& packet);

// Reads the data of one Engine.IO message. A namespace runs to its ',' or, as socket.io reads it,
// to the end of the text ("0/admin"). Refuses (never throws) text over limits.max_frame_bytes,
// nested JSON past limits.max_json_depth or more attachments than limits.max_attachments
// (too_large), text that ends before the packet's required parts (truncated), and unknown types,
// bad JSON, payloads of the wrong shape, reserved event names, ack ids on packets that take none
// or past 64 bits, a binary packet without attachments, and a placeholder that names none of its
// attachments (malformed).
CodecResult<SocketPacket> decode_socket_packet(std::string_view text, const DecodeLimits& limits);

}  // namespace ludo::sio

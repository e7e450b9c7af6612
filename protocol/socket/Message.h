#pragma once
// Reading and writing any message record of the catalogue. A record M lists its keys once, in
// wire order, in `static void fields(auto& m, auto& io)`; the same list builds the payload and
// reads it back, so the two can never disagree.

#include <boost/json/object.hpp>
#include <optional>
#include <string>

#include "common/Result.h"
#include "protocol/socket/Cursor.h"
#include "protocol/socket/FieldLog.h"
#include "protocol/socket/Writer.h"

namespace protocol::socket {

// The success text of every "result" key; anything else is a failure.
inline constexpr char kSuccess[] = "success";

// A read that may have stopped at a bad key: `value` holds what came before it.
template <class M>
struct Prefix {
  M value{};
  std::optional<std::string> error;  // names the first bad key; nothing when the whole message read
  FieldLog log;

  bool whole() const { return !error.has_value(); }
  // True when `field` (a member of `value`, at any depth) was read from the message.
  template <class F>
  bool filled(const F& field) const {
    return log.has(&value, &field, sizeof(F));
  }
};

template <class M>
boost::json::object to_payload(const M& message) {
  return Writer::write(message);
}

// Reads as far as the message allows; see Cursor for what stops a read.
template <class M>
Prefix<M> read_prefix(const boost::json::object& message) {
  Prefix<M> read;
  Cursor cursor(message, &read.value, sizeof(M), read.log);
  M::fields(read.value, cursor);
  if (!cursor.ok()) read.error = cursor.error();
  return read;
}

// The whole message, or the error naming its first bad key.
template <class M>
ludo::Result<M> read(const boost::json::object& message) {
  auto prefix = read_prefix<M>(message);
  if (prefix.error) return ludo::error(*prefix.error);
  return std::move(prefix.value);
}

}  // namespace protocol::socket

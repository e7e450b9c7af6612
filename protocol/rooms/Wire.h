#pragma once
// Reading and writing one message of the room and chat protocol (see Messages.h). Both sides use
// these, so a field is checked the same way wherever it is read.

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"

namespace protocol::rooms {

struct Message {
  std::string type;
  boost::json::object body;  // every key, "type" too
};

// Deepest nesting a message may have; deeper ones are refused before they are built.
inline constexpr std::size_t kMaxJsonDepth = 32;

// One frame: a JSON object with a string "type". Anything else is refused with the reason.
ludo::Result<Message> read_message(std::string_view text);
// The frame of a message of `type` with `fields` (a "type" among them is replaced).
std::string write_message(std::string_view type, boost::json::object fields);

// Reads the fields of one message. The first field missing, of another JSON type or out of its
// bounds is kept as the error (naming it) and its reader returns the fallback; later reads
// change nothing, so a handler reads every field and then checks ok() once.
class FieldReader {
 public:
  explicit FieldReader(const boost::json::object& body) : body_(body) {}

  std::string text(std::string_view key, std::size_t max_bytes);
  // Absent: empty.
  std::string optional_text(std::string_view key, std::size_t max_bytes);
  std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max);
  // Absent: `fallback`.
  std::int64_t optional_integer(std::string_view key, std::int64_t min, std::int64_t max, std::int64_t fallback);
  bool flag(std::string_view key);
  bool optional_flag(std::string_view key, bool fallback);
  // Absent: empty.
  boost::json::object optional_object(std::string_view key);
  // Any JSON value, null when absent.
  boost::json::value optional_value(std::string_view key);
  // An array of at most `max_count` strings of 1 to `max_bytes` bytes each; absent: empty.
  std::vector<std::string> texts(std::string_view key, std::size_t max_count, std::size_t max_bytes);

  bool ok() const { return error_.empty(); }
  // Why the read failed, naming the field; empty while ok().
  const std::string& error() const { return error_; }

 private:
  const boost::json::value* find(std::string_view key, bool required);
  void fail(std::string_view key, std::string_view why);

  const boost::json::object& body_;
  std::string error_;
};

}  // namespace protocol::rooms

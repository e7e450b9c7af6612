/*
 * Parses a text frame into a Message, writes one back, and implements the field readers. Every
 * reader starts at find(), which returns null as soon as an error is held, so after the first
 * failure the remaining reads fall through to their fallback values. error_ is the only state that
 * changes: it is both the message and the flag behind ok().
 */
#include "protocol/rooms/Wire.h"

#include <fmt/format.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include "protocol/rooms/Messages.h"

namespace protocol::rooms {

ludo::Result<Message> read_message(std::string_view text) {
  boost::json::parse_options options;
  options.max_depth = kMaxJsonDepth;
  boost::system::error_code ec;
  // With an error code passed in, bad syntax and nesting beyond max_depth come back through ec
  // instead of as an exception, and both are reported by the next line.
  boost::json::value value = boost::json::parse(text, ec, {}, options);
  if (ec) return ludo::error(ludo::ErrorKind::bad_input, "the message is not JSON: " + ec.message());
  auto* object = value.if_object();
  if (object == nullptr) return ludo::error(ludo::ErrorKind::bad_input, "the message is not a JSON object");
  const auto* type = object->if_contains(kType);
  if (type == nullptr || !type->is_string()) {
    return ludo::error(ludo::ErrorKind::bad_input, "the message has no string \"type\"");
  }
  // The type is copied before the object is moved into the body, as braced initialisers run left
  // to right. The other way round, `type` would point into an object already moved from.
  return Message{std::string(type->get_string()), std::move(*object)};
}

std::string write_message(std::string_view type, boost::json::object fields) {
  fields[kType] = type;
  return boost::json::serialize(fields);
}

// Only an absent key counts as missing. A key holding JSON null is found, so the typed readers
// refuse it even where the field is optional.
const boost::json::value* FieldReader::find(std::string_view key, bool required) {
  if (!ok()) return nullptr;
  const boost::json::value* value = body_.if_contains(key);
  if (value == nullptr && required) fail(key, "is missing");
  return value;
}

void FieldReader::fail(std::string_view key, std::string_view why) {
  // The quoted key means the text can't be empty, which ok() relies on to see the failure.
  if (ok()) error_ = fmt::format("\"{}\" {}", key, why);
}

std::string FieldReader::text(std::string_view key, std::size_t max_bytes) {
  const auto* value = find(key, true);
  if (value == nullptr) return {};
  const auto* string = value->if_string();
  if (string == nullptr) {
    fail(key, "is not a string");
    return {};
  }
  if (string->size() > max_bytes) {
    fail(key, fmt::format("is longer than {} bytes", max_bytes));
    return {};
  }
  return std::string(*string);
}

std::string FieldReader::optional_text(std::string_view key, std::size_t max_bytes) {
  return find(key, false) == nullptr ? std::string() : text(key, max_bytes);
}

std::int64_t FieldReader::integer(std::string_view key, std::int64_t min, std::int64_t max) {
  const auto* value = find(key, true);
  // The fallback is `min`, not 0, so even a failed read returns a number within the caller's
  // range.
  if (value == nullptr) return min;
  boost::system::error_code ec;
  // The conversion must be exact: 4.0 is read as 4, while 4.5, a string or a number too large for
  // 64 bits sets ec.
  const auto number = value->to_number<std::int64_t>(ec);
  if (ec || number < min || number > max) {
    fail(key, fmt::format("is not a whole number from {} to {}", min, max));
    return min;
  }
  return number;
}

std::int64_t FieldReader::optional_integer(std::string_view key, std::int64_t min, std::int64_t max,
                                           std::int64_t fallback) {
  // `fallback` is returned without a range check. A key that is present but bad gives `min` and an
  // error, not the fallback.
  return find(key, false) == nullptr ? fallback : integer(key, min, max);
}

bool FieldReader::flag(std::string_view key) {
  const auto* value = find(key, true);
  if (value == nullptr) return false;
  if (!value->is_bool()) {
    fail(key, "is not true or false");
    return false;
  }
  return value->get_bool();
}

bool FieldReader::optional_flag(std::string_view key, bool fallback) {
  return find(key, false) == nullptr ? fallback : flag(key);
}

boost::json::object FieldReader::optional_object(std::string_view key) {
  const auto* value = find(key, false);
  if (value == nullptr) return {};
  if (!value->is_object()) {
    fail(key, "is not an object");
    return {};
  }
  return value->get_object();
}

boost::json::value FieldReader::optional_value(std::string_view key) {
  const auto* value = find(key, false);
  // An absent key, a key holding null and a read after an earlier error all look the same to the
  // caller; only ok() tells the last one apart.
  return value == nullptr ? boost::json::value() : *value;
}

std::vector<std::string> FieldReader::texts(std::string_view key, std::size_t max_count, std::size_t max_bytes) {
  const auto* value = find(key, false);
  if (value == nullptr) return {};
  const auto* array = value->if_array();
  // The count is checked before any string is copied, so an oversized list costs no allocation for
  // its elements.
  if (array == nullptr || array->size() > max_count) {
    fail(key, fmt::format("is not an array of at most {} strings", max_count));
    return {};
  }
  std::vector<std::string> out;
  for (const auto& item : *array) {
    const auto* string = item.if_string();
    if (string == nullptr || string->empty() || string->size() > max_bytes) {
      fail(key, fmt::format("holds something other than a string of 1 to {} bytes", max_bytes));
      // One bad element discards the strings already collected.
      return {};
    }
    out.emplace_back(*string);
  }
  return out;
}

}  // namespace protocol::rooms

/*
 * Reads a message key by key into a record and notes each filled field in the log. Every read does
 * nothing once error_ is set, which is how the first failure stops the rest. Nested objects and
 * list elements get a cursor of their own that shares the outer record and log, and its error is
 * copied outward with the key added.
 */
#include "protocol/socket/Cursor.h"

#include <fmt/format.h>

#include "common/JsonRules.h"

namespace protocol::socket {

namespace rules = ludo::json_rules;

Cursor::Cursor(const boost::json::object& message, const void* record, std::size_t record_size, FieldLog& log)
    : message_(message), record_(record), record_size_(record_size), log_(log) {}

template <class T>
void Cursor::take(const ludo::Result<T>& read, T& out) {
  if (!read) {
    error_ = read.error();
    return;
  }
  out = read.value();
  // Notes the field by its address, so `out` must be the record's own member; a local copy would
  // lie outside the record and go unnoted.
  log_.note(record_, record_size_, &out, sizeof(out));
}

void Cursor::text(std::string_view key, std::string& out) {
  if (ok()) take(rules::text(message_, key), out);
}

void Cursor::optional_text(std::string_view key, std::string& out) {
  if (message_.contains(key)) text(key, out);
}

void Cursor::text_integer(std::string_view key, int& out) {
  if (ok()) take(rules::text_integer(message_, key), out);
}

void Cursor::text_integer_or(std::string_view key, int& out, int if_empty) {
  if (!ok()) return;
  const auto read = rules::text(message_, key);
  if (read && read.value().empty()) return take(ludo::Result<int>(if_empty), out);
  take(rules::text_integer(message_, key), out);
}

void Cursor::number(std::string_view key, int& out) {
  if (ok()) take(rules::number(message_, key), out);
}

// Can be defined here although it is a template, because the header's own templates reach it only
// through nested_object and nested_array.
template <class IsKind>
const boost::json::value* Cursor::nested(std::string_view key, std::string_view kind, IsKind is_kind) {
  if (!ok()) return nullptr;
  const auto* value = message_.if_contains(key);
  if (value == nullptr) {
    error_ = fmt::format("missing {} key \"{}\"", kind, key);
  } else if (!is_kind(*value)) {
    error_ = fmt::format("key \"{}\" is not an {}", key, kind);
  } else {
    return value;
  }
  return nullptr;
}

const boost::json::object* Cursor::nested_object(std::string_view key) {
  const auto* value = nested(key, "object", [](const boost::json::value& v) { return v.is_object(); });
  return value != nullptr ? &value->get_object() : nullptr;
}

const boost::json::array* Cursor::nested_array(std::string_view key) {
  const auto* value = nested(key, "array", [](const boost::json::value& v) { return v.is_array(); });
  return value != nullptr ? &value->get_array() : nullptr;
}

void Cursor::finish_nested(const Cursor& inner, std::string_view key, const void* field, std::size_t size) {
  if (!inner.ok()) {
    // Each level adds its key, so a deep failure reads as a path, such as in "a": in "b": followed
    // by the cause.
    error_ = fmt::format("in \"{}\": {}", key, inner.error());
    return;
  }
  log_.note(record_, record_size_, field, size);
}

void Cursor::fail_element(std::string_view key, std::size_t index, const std::string& why) {
  error_ = fmt::format("in \"{}\"[{}]: {}", key, index, why);
}

}  // namespace protocol::socket

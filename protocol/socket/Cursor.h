#pragma once
// Reads one message key by key, in the order a record's fields() names them, by the two
// reading rules (text keys hold JSON strings, number keys integer JSON numbers). The first key
// that is missing or of the other type stops the read: it and every later key are left as they
// were, the error names it, and what was read before stays filled (and noted in the log), so a
// handler can act on the part that came through.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "protocol/socket/FieldLog.h"

namespace protocol::socket {

class Cursor {
 public:
  // `record` (of `record_size` bytes) is the record being filled; `log` hears its filled fields.
  Cursor(const boost::json::object& message, const void* record, std::size_t record_size, FieldLog& log);

  // Text key: the JSON string, decoded.
  void text(std::string_view key, std::string& out);
  // Text key that senders which predate it leave out: absent, `out` keeps its value.
  void optional_text(std::string_view key, std::string& out);
  // Text key holding a decimal integer ("1500").
  void text_integer(std::string_view key, int& out);
  // Text key holding a decimal integer, where the empty text stands for `if_empty`.
  void text_integer_or(std::string_view key, int& out, int if_empty);
  // Number key: an integer JSON number in 32-bit range.
  void number(std::string_view key, int& out);

  // A nested object read by M::fields.
  template <class M>
  void object(std::string_view key, M& out) {
    const boost::json::object* inner = nested_object(key);
    if (inner == nullptr) return;
    Cursor cursor(*inner, record_, record_size_, log_);
    M::fields(out, cursor);
    finish_nested(cursor, key, &out, sizeof(M));
  }

  // An array of objects, each read by M::fields, appended in order. The elements before a bad
  // one stay in `out`; the bad one is not added.
  template <class M>
  void array(std::string_view key, std::vector<M>& out) {
    const boost::json::array* items = nested_array(key);
    if (items == nullptr) return;
    for (std::size_t i = 0; i < items->size(); ++i) {
      const auto* element = (*items)[i].if_object();
      if (element == nullptr) return fail_element(key, i, "not an object");
      M item{};
      Cursor cursor(*element, record_, record_size_, log_);
      M::fields(item, cursor);
      if (!cursor.ok()) return fail_element(key, i, cursor.error());
      out.push_back(std::move(item));
    }
    log_.note(record_, record_size_, &out, sizeof(out));
  }

  bool ok() const { return !error_.has_value(); }
  // The first failure; only valid when !ok().
  const std::string& error() const { return *error_; }

 private:
  // Fills `out` from a read, or stops the cursor with its error.
  template <class T>
  void take(const ludo::Result<T>& read, T& out);
  // The value of `key` when it is of the kind ("object", "array"); otherwise stops the cursor.
  template <class IsKind>
  const boost::json::value* nested(std::string_view key, std::string_view kind, IsKind is_kind);
  const boost::json::object* nested_object(std::string_view key);
  const boost::json::array* nested_array(std::string_view key);
  void finish_nested(const Cursor& inner, std::string_view key, const void* field, std::size_t size);
  void fail_element(std::string_view key, std::size_t index, const std::string& why);

  const boost::json::object& message_;
  const void* record_;
  std::size_t record_size_;
  FieldLog& log_;
  std::optional<std::string> error_;
};

}  // namespace protocol::socket

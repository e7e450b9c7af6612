/*
 * Turns a stored value into the C++ type a caller asks for, or into an error that says what it
 * holds instead. The as_ methods pass the wanted kind to expect(), which words its errors with
 * kind_name().
 */
#include "server/store/Value.h"

#include <fmt/format.h>

namespace store {

std::string_view kind_name(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::null: return "NULL";
    case Value::Kind::integer: return "an integer";
    case Value::Kind::real: return "a double";
    case Value::Kind::text: return "text";
    case Value::Kind::blob: return "a blob";
  }
  return "an unknown kind";
}

// T must be the variant alternative at the position of `wanted`: kind() is the alternative's
// index, and std::get throws on a mismatch.
template <class T>
ludo::Result<T> Value::expect(Kind wanted) const {
  if (kind() == wanted) return std::get<T>(data_);
  if (is_null()) return ludo::error(fmt::format("is NULL, not {}", kind_name(wanted)));
  return ludo::error(fmt::format("holds {}, not {}", kind_name(kind()), kind_name(wanted)));
}

ludo::Result<std::int64_t> Value::as_int64() const { return expect<std::int64_t>(Kind::integer); }

ludo::Result<double> Value::as_double() const {
  // The one conversion made: 3 reads as 3.0, but above 2^53 an integer may be rounded to a nearby
  // double.
  if (kind() == Kind::integer) return static_cast<double>(std::get<std::int64_t>(data_));
  return expect<double>(Kind::real);
}

ludo::Result<std::string> Value::as_text() const { return expect<std::string>(Kind::text); }

ludo::Result<Blob> Value::as_blob() const { return expect<Blob>(Kind::blob); }

std::string Value::describe() const {
  switch (kind()) {
    case Kind::null: return "NULL";
    case Kind::integer: return fmt::format("{}", std::get<std::int64_t>(data_));
    case Kind::real: return fmt::format("{}", std::get<double>(data_));
    case Kind::text: return fmt::format("'{}'", std::get<std::string>(data_));
    case Kind::blob: return fmt::format("blob({} bytes)", std::get<Blob>(data_).size());
  }
  return "?";
}

}  // namespace store

#pragma once
// One database value: NULL, a 64-bit integer, a double, UTF-8 text or a blob of bytes. Both drivers
// bind parameters from it and read columns into it, so a server sees the same types on either.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/Result.h"

namespace store {

using Blob = std::vector<std::uint8_t>;

class Value {
 public:
  enum class Kind { null, integer, real, text, blob };

  Value() = default;  // NULL
  Value(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): NULL
  // Any integer that fits an int64 (bool binds as 0 or 1); unsigned 64-bit would not fit.
  template <std::integral I>
    requires(std::is_signed_v<I> || sizeof(I) < sizeof(std::int64_t))
  Value(I number) : data_(static_cast<std::int64_t>(number)) {}  // NOLINT(google-explicit-constructor)
  Value(double number) : data_(number) {}  // NOLINT(google-explicit-constructor)
  Value(std::string text) : data_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  Value(std::string_view text) : data_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  Value(const char* text) : data_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  Value(Blob bytes) : data_(std::move(bytes)) {}  // NOLINT(google-explicit-constructor)

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::null; }

  // The integer; an error for NULL or any other kind (a double is never truncated).
  ludo::Result<std::int64_t> as_int64() const;
  // The double; an integer widens to it, NULL and other kinds are errors.
  ludo::Result<double> as_double() const;
  // The text; an error for NULL or any other kind.
  ludo::Result<std::string> as_text() const;
  // The bytes; an error for NULL or any other kind.
  ludo::Result<Blob> as_blob() const;

  // Short readable form for messages and test output: NULL, 42, 1.5, 'text', blob(3 bytes).
  std::string describe() const;

  bool operator==(const Value&) const = default;

 private:
  template <class T>
  ludo::Result<T> expect(Kind wanted) const;

  std::variant<std::monostate, std::int64_t, double, std::string, Blob> data_;
};

// The name of a kind as messages use it: "NULL", "an integer", "a double", "text", "a blob".
std::string_view kind_name(Value::Kind kind);

using Params = std::vector<Value>;

}  // namespace store

#pragma once
// A value or a readable error. Parsers, validators and the rules return this instead of
// throwing, so a bad input becomes a clear message and leaves state untouched. An error also
// carries its kind, which callers that act on a failure switch on; its message is for people.
// A module whose callers need finer reasons names its own error type (with a `message`) as E.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ludo {

enum class ErrorKind : std::uint8_t {
  refused,      // what was asked cannot be done as it stands; the kind of an error given none
  bad_input,    // the input is malformed or out of range: the same input fails again
  not_found,    // what the request names does not exist
  conflict,     // it clashes with what exists or with a concurrent change: a key already used
  unavailable,  // something it needs cannot be reached now, such as a lost connection
};

struct Error {
  std::string message;
  ErrorKind kind = ErrorKind::refused;
};

template <class T, class E = Error>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::move(value)) {}  // NOLINT: implicit on purpose, like an optional
  Result(E error) : data_(std::move(error)) {}

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only valid when ok().
  const T& value() const& { return std::get<0>(data_); }
  T& value() & { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The error message; only valid when !ok().
  const std::string& error() const { return std::get<1>(data_).message; }
  // The error's kind (for E = Error); only valid when !ok().
  ErrorKind error_kind() const { return std::get<1>(data_).kind; }
  // The whole error, to pass on with its kind; only valid when !ok().
  const E& failure() const { return std::get<1>(data_); }

  T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, E> data_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_->message; }
  ErrorKind error_kind() const { return error_->kind; }
  const E& failure() const { return *error_; }

 private:
  std::optional<E> error_;
};

// An error of the default kind, refused, for callers that act on no kind.
inline Error error(std::string message) { return Error{std::move(message)}; }
inline Error error(ErrorKind kind, std::string message) { return Error{std::move(message), kind}; }

}  // namespace ludo

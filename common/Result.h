#pragma once
// A value or a readable error. Parsers, validators and the rules return this instead of
// throwing, so a bad input becomes a clear message and leaves state untouched. A module whose
// callers branch on the kind of failure names its own error type (with a `message`) as E.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ludo {

struct Error {
  std::string message;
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
  // The whole error value; only valid when !ok().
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
  const E& failure() const { return *error_; }

 private:
  std::optional<E> error_;
};

inline Error error(std::string message) { return Error{std::move(message)}; }

}  // namespace ludo

#pragma once
// A decoded or encoded value, or the CodecError that says why there is none. Nothing in this
// codec throws; every refusal comes back as one of these.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "common/socketio/CodecError.h"

namespace ludo::sio {

template <class T>
class [[nodiscard]] CodecResult {
 public:
  CodecResult(T value) : data_(std::move(value)) {}           // NOLINT(google-explicit-constructor)
  CodecResult(CodecError error) : data_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const noexcept { return data_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  // The value; only when ok().
  const T& value() const& {
    assert(ok());
    return std::get<0>(data_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(data_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(data_));
  }

  // The refusal; only when !ok().
  const CodecError& error() const {
    assert(!ok());
    return std::get<1>(data_);
  }

 private:
  std::variant<T, CodecError> data_;
};

}  // namespace ludo::sio

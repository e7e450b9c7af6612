#pragma once
// Kinds of storage failure a caller can act on. A store error is a plain ludo::Error whose message
// starts with the kind's tag ("unique violation: ..."), so it travels through any Result unchanged
// and the kind can still be read back where it matters (idempotency keys, retries).

#include <string>
#include <string_view>

#include "common/Result.h"

namespace store {

enum class ErrorKind {
  unique_violation,      // a UNIQUE or PRIMARY KEY constraint refused the row: "this key was already used"
  constraint_violation,  // NOT NULL, CHECK or FOREIGN KEY refused the change
  conflict,              // a concurrent transaction won; the whole transaction may be run again
  connection,            // the server could not be reached or the connection broke
  other,
};

// The error carrying `detail` tagged with `kind` (no tag for `other`).
ludo::Error store_error(ErrorKind kind, std::string_view detail);

// The kind a store error message was tagged with; `other` for any untagged message.
ErrorKind error_kind(std::string_view message);

// True when `result` failed because a unique key was already present.
template <class T>
bool is_unique_violation(const ludo::Result<T>& result) {
  return !result.ok() && error_kind(result.error()) == ErrorKind::unique_violation;
}

}  // namespace store

#pragma once
// Bounds on the form fields the backend reads, checked before anything is looked up or stored:
// a length for each, and what it may hold (printable UTF-8 text, digits, or id characters).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/FormFields.h"

namespace backend {

class FieldRules {
 public:
  // Most fields one request may carry.
  static constexpr std::size_t kMaxFields = 16;

  // Why the form cannot be taken (too many fields, or a known field out of its bounds), as a
  // message for the player; nothing when it fits. Fields no route reads are bounded by the body
  // size alone and otherwise ignored.
  static std::optional<std::string> refusal(const auth::FormFields& form);

  // True when `text` could be sent as the field `name`: what a name from another source (a
  // sign-in token) must be to be stored as one.
  static bool fits_name(std::string_view text);
  // True for a well-formed UTF-8 text without control characters.
  static bool printable(std::string_view text);
  static bool digits(std::string_view text);
};

}  // namespace backend

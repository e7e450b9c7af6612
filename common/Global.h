#pragma once
// Text helpers shared by the socket messages of the socket-table line.

#include <optional>
#include <string>
#include <string_view>

namespace ludo {

class Global {
 public:
  // Splits `target` at every match of the regular expression `separator` and returns the second
  // piece, or nothing when there is none (the value was not a printed JSON string) or the
  // expression is invalid. With separator "\"" this takes the text out of a printed JSON string.
  static std::optional<std::string> JsonToString(std::string_view target, std::string_view separator);
};

}  // namespace ludo

/*
 * Cuts a text at regular expression matches and hands back the second piece, compiling the
 * expression on each call.
 */
#include "common/Global.h"

#include <regex>

namespace ludo {

std::optional<std::string> Global::JsonToString(std::string_view target, std::string_view separator) {
  std::regex expression;
  try {
    expression.assign(separator.begin(), separator.end());
  } catch (const std::regex_error&) {
    return std::nullopt;
  }
  const std::string text(target);
  std::sregex_token_iterator piece(text.begin(), text.end(), expression, -1);
  const std::sregex_token_iterator end;
  // "abc" with its quotes, split at the quotes, gives an empty piece first, then abc.
  if (piece == end || ++piece == end) return std::nullopt;
  return piece->str();
}

}  // namespace ludo

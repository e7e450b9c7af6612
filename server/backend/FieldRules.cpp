/*
 * Holds a form against a table of known fields, each with a longest length and a kind of content.
 * refusal() walks the table rather than the form, so fields missing from the table are not looked
 * at, and it stops at the first broken rule. Length is tested before content, which keeps the
 * content scan to values of bounded size. The name rule also serves names that did not come from a
 * form.
 */
#include "server/backend/FieldRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/Utf8.h"
#include "protocol/contest/BackendRoutes.h"
#include "server/auth/IdentityToken.h"

namespace backend {

namespace {

namespace field = protocol::contest::field;

enum class Holds { text, digits, id };

struct Rule {
  std::string_view name;
  std::size_t max_characters;
  Holds holds;
};

// Kept outside the table so that fits_name() and the form check share one limit.
constexpr Rule kName{field::name, 64, Holds::text};

constexpr Rule kRules[] = {
    {field::email, 254, Holds::text},
    {field::password, 128, Holds::text},
    kName,
    {field::mobile_no, 15, Holds::digits},
    {field::referal, 32, Holds::id},
    {field::user_id, 32, Holds::id},
    {field::total_winning, 24, Holds::text},
    {field::avatar_url, 512, Holds::text},
    {field::identity_token, auth::IdentityToken::kMaxLength, Holds::id},
    {field::guest_secret, 64, Holds::id},
    {field::session_token, auth::IdentityToken::kMaxLength, Holds::id},
};

// The URL-safe Base64 alphabet plus the dot; the padding sign '=' is not accepted.
bool id_character(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == '.';
}

// Counts code points, not bytes. Where no valid sequence starts, the length is 0 and the step is
// raised to 1, as the loop would otherwise never end.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += std::max<std::size_t>(1, ludo::utf8_length_at(text, at))) ++count;
  return count;
}

// An empty value passes every kind, so whether a field is required is not decided here.
bool holds(Holds kind, std::string_view value) {
  switch (kind) {
    case Holds::digits: return FieldRules::digits(value);
    case Holds::id: return std::all_of(value.begin(), value.end(), id_character);
    case Holds::text: break;
  }
  return FieldRules::printable(value);
}

}  // namespace

bool FieldRules::printable(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto length = ludo::utf8_length_at(text, at);
    if (length == 0) return false;
    const char32_t c = ludo::utf8_code_point(text.substr(at, length));
    // Refuses the control ranges 0x00-0x1f and 0x7f-0x9f, so tabs and newlines too, and the
    // Unicode line and paragraph separators.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) return false;
    at += length;
  }
  return true;
}

bool FieldRules::fits_name(std::string_view text) {
  // Unlike a form field, an empty name does not fit. With a limit of 64 characters, anything over
  // 256 bytes is refused before counting.
  return !text.empty() && text.size() <= kName.max_characters * 4 && characters(text) <= kName.max_characters &&
         printable(text);
}

bool FieldRules::digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> FieldRules::refusal(const auth::FormFields& form) {
  if (form.size() > kMaxFields) return fmt::format("too many form fields (at most {})", kMaxFields);
  for (const auto& rule : kRules) {
    const std::string value = form.get(std::string(rule.name));
    // Bytes bound the work before characters are counted: a character has at most four.
    if (value.size() > rule.max_characters * 4 || characters(value) > rule.max_characters) {
      // For mobile_no the bounds are 60 bytes and 15 characters: 16 digits pass the first and fail
      // the second.
      return fmt::format("the field {} is too long (at most {} characters)", rule.name, rule.max_characters);
    }
    if (!holds(rule.holds, value)) return fmt::format("the field {} holds characters it may not", rule.name);
  }
  return std::nullopt;
}

}  // namespace backend

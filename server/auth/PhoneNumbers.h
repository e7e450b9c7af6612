#pragma once
// Phone numbers in one international form, so the same phone is always the same number: "+",
// the country code and the subscriber number, digits only.

#include <optional>
#include <string>
#include <string_view>

namespace auth {

// `typed` in international form ("+" first) with blanks, dashes, dots or brackets between the
// digits allowed, and the national trunk zero after the country code dropped ("+49 (0)151-123"
// is "+49151123"); 6 to 15 digits remain. Nothing for anything else.
std::optional<std::string> normal_phone_number(std::string_view typed);

}  // namespace auth

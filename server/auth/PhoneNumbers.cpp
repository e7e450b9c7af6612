#include "server/auth/PhoneNumbers.h"

#include <string_view>

namespace auth {

namespace {

constexpr std::size_t kMaxTyped = 40;
constexpr std::size_t kMinDigits = 6;
constexpr std::size_t kMaxDigits = 15;

bool separator(char c) { return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')'; }

// Country codes are prefix-free and their length follows from the first two digits: zones 1
// and 7 are one digit, the listed pairs two, every other code three.
std::size_t country_code_length(std::string_view digits) {
  if (digits[0] == '1' || digits[0] == '7') return 1;
  constexpr std::string_view kTwoDigit[] = {"20", "27", "30", "31", "32", "33", "34", "36", "39", "40", "41",
                                            "43", "44", "45", "46", "47", "48", "49", "51", "52", "53", "54",
                                            "55", "56", "57", "58", "60", "61", "62", "63", "64", "65", "66",
                                            "81", "82", "84", "86", "90", "91", "92", "93", "94", "95", "98"};
  for (const auto code : kTwoDigit) {
    if (digits.starts_with(code)) return 2;
  }
  return 3;
}

}  // namespace

std::optional<std::string> normal_phone_number(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.size() > kMaxTyped || !typed.starts_with('+')) return std::nullopt;
  std::string digits;
  for (const char c : typed.substr(1)) {
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
    } else if (!separator(c)) {
      return std::nullopt;
    }
  }
  if (digits.size() < kMinDigits) return std::nullopt;
  const auto code = country_code_length(digits);
  // Italy keeps its leading zero: there it is part of the number, not a trunk prefix.
  if (digits[code] == '0' && digits.compare(0, code, "39") != 0) digits.erase(code, 1);
  if (digits.size() < kMinDigits || digits.size() > kMaxDigits) return std::nullopt;
  return "+" + digits;
}

}  // namespace auth

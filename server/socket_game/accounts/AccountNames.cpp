#include "server/socket_game/accounts/AccountNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "server/socket_game/accounts/Secrets.h"

namespace socket_game {

namespace {

constexpr std::size_t kMaxNameBytes = 40;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool AccountNames::known_route(std::string_view route) {
  constexpr std::array<std::string_view, 4> kRoutes = {"", "google", "facebook", "phone"};
  return std::find(kRoutes.begin(), kRoutes.end(), route) != kRoutes.end();
}

std::optional<std::string> AccountNames::refusal(std::string_view name, std::string_view route) {
  if (name.empty() && route.empty()) return std::nullopt;  // a guest the server is to name
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameBytes) return fmt::format("the name is longer than {} bytes", kMaxNameBytes);
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return "the name holds a control character";
  }
  if (name.front() == ' ' || name.back() == ' ') return "the name starts or ends with a blank";
  if (route == "phone") {
    const auto digits = name.substr(1);
    if (name.front() != '+' || digits.size() < 6 || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), is_digit)) {
      return "a phone name is + and 6 to 15 digits";
    }
  }
  return std::nullopt;
}

std::string AccountNames::guest_name() { return fmt::format("Guest{:06}", Secrets::random_below(1'000'000)); }

}  // namespace socket_game

#include "server/socket_game/accounts/AccountNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "server/socket_game/accounts/Secrets.h"

namespace socket_game {

namespace {

constexpr std::size_t kMaxNameBytes = 40;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Characters that are not seen but change what is seen around them: C0 and C1 controls,
// bidirectional marks, embeddings, overrides and isolates, zero-width characters and line
// separators. A name holding one could show as another player's name or reorder a chat line.
bool invisible_control(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || (c >= 0x200b && c <= 0x200f) ||
         (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

// The code points of `text`, or nothing when it is not UTF-8.
std::optional<std::u32string> code_points(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return std::nullopt;
      point = (point << 6) | (next & 0x3f);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

bool AccountNames::known_route(std::string_view route) {
  constexpr std::array<std::string_view, 4> kRoutes = {"", "google", "facebook", "phone"};
  return std::find(kRoutes.begin(), kRoutes.end(), route) != kRoutes.end();
}

std::optional<std::string> AccountNames::refusal(std::string_view name, std::string_view route) {
  if (name.empty() && route.empty()) return std::nullopt;  // a guest the server is to name
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameBytes) return fmt::format("the name is longer than {} bytes", kMaxNameBytes);
  const auto points = code_points(name);
  if (!points) return "the name is not UTF-8 text";
  if (std::any_of(points->begin(), points->end(), invisible_control)) {
    return "the name holds a control or text direction character";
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

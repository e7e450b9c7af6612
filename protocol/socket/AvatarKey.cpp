/*
 * Converts between avatar keys and picture names, so "3" becomes "Avatar3" and back. Both
 * directions go through built_in_avatar, so they accept exactly the same keys.
 */
#include "protocol/socket/AvatarKey.h"

#include <charconv>

namespace protocol::socket {
namespace {

constexpr std::string_view kPicturePrefix = "Avatar";

}  // namespace

std::optional<int> built_in_avatar(std::string_view key) {
  // Two characters at most keeps the number far from overflow. "08" is refused here, "-1" by the
  // range check, and "1x" because parsing stops early.
  if (key.empty() || key.size() > 2 || key.front() == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  if (error != std::errc{} || end != key.data() + key.size()) return std::nullopt;
  if (number < 1 || number > kBuiltInAvatars) return std::nullopt;
  return number;
}

std::string avatar_picture(std::string_view key) {
  return built_in_avatar(key) ? std::string(kPicturePrefix) + std::string(key) : std::string{};
}

std::string avatar_key(std::string_view picture) {
  if (!picture.starts_with(kPicturePrefix)) return {};
  const std::string_view key = picture.substr(kPicturePrefix.size());
  return built_in_avatar(key) ? std::string(key) : std::string{};
}

}  // namespace protocol::socket

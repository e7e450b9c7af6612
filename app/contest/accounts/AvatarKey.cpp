/*
 * Turns an avatar key into the number of a built-in picture, or nothing when the key has no
 * accepted form, and builds a picture's name from its number.
 */
#include "app/contest/accounts/AvatarKey.h"

namespace contest {

std::optional<int> built_in_avatar(std::string_view key, bool restoring) {
  // This name counts only while restoring; otherwise it matches no form below and gives nullopt.
  if (restoring && key == "avatars_1 (Sprite)") return 1;
  const bool one_digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  const bool padded = key.size() == 2 && key[0] == '0' && key[1] >= '1' && key[1] <= '9';
  // The last character holds the value in both forms: 7 and 07 give 7. The key 00 fits neither,
  // nor the two-digit form, and is rejected.
  if (one_digit || padded) return key.back() - '0';
  const bool two_digits = key.size() == 2 && key[0] >= '1' && key[0] <= '9' && key[1] >= '0' && key[1] <= '9';
  if (!two_digits) return std::nullopt;
  const int number = (key[0] - '0') * 10 + (key[1] - '0');
  return number < kBuiltInAvatars ? std::optional<int>(number) : std::nullopt;
}

std::string avatar_picture(int number) { return "avatar_" + std::to_string(number); }

}  // namespace contest

#pragma once
// The built-in avatars as they travel and are stored: each by its number as text, "1" to
// kBuiltInAvatars, drawn by the app as the picture "Avatar{number}". A key is never an address.

#include <optional>
#include <string>
#include <string_view>

namespace protocol::socket {

inline constexpr int kBuiltInAvatars = 8;

// The avatar's number when `key` names a built-in one exactly (no sign, no leading zero).
std::optional<int> built_in_avatar(std::string_view key);

// The picture the app draws for a key, and the key of a built-in picture; empty for anything else.
std::string avatar_picture(std::string_view key);
std::string avatar_key(std::string_view picture);

}  // namespace protocol::socket

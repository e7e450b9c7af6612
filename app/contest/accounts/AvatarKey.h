#pragma once
// Avatar keys as the backend keeps them: a built-in avatar by its number as text ("0" to "21",
// with "01" to "09" naming the same pictures as "1" to "9"), anything else a picture address.

#include <optional>
#include <string>
#include <string_view>

namespace contest {

inline constexpr int kBuiltInAvatars = 22;

// The built-in avatar `key` names; none when it is a picture address. `restoring` also takes
// the engine's text name of avatar 1 that older records hold.
std::optional<int> built_in_avatar(std::string_view key, bool restoring = false);
// The picture name of built-in avatar `number`.
std::string avatar_picture(int number);

}  // namespace contest

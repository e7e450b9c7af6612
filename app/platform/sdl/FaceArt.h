#pragma once
// Faces: the built-in avatars (also the pictures of the search screen's reels) and the quick
// chat's emoji. Each comes back empty only when SDL has no memory for it.

#include "app/platform/sdl/SdlHandles.h"

namespace sdl::art {

inline constexpr int kAvatarCount = 22;
inline constexpr int kEmojiCount = 12;

// Avatar `index` (0 to 21): "avatar_0" .. "avatar_9" and the reel pictures "10" .. "21"; the
// built-in pictures "Avatar1" .. "Avatar22" are the same faces counted from 1.
SurfacePtr avatar(int index, float detail);
// "avatar": the grey head and shoulders of a player with no picture of their own (also shown
// for a photo known only by its address).
SurfacePtr default_avatar(float detail);
// Emoji `index` (0 to 11): smile, laugh, wink, sad, angry, surprised, love, cool, tongue,
// neutral, crying, kiss.
SurfacePtr emoji(int index, float detail);

}  // namespace sdl::art

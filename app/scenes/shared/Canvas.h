#pragma once
// The portrait canvas every scene is laid out on; origin at its centre, y up.

namespace scenes {

inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

}  // namespace scenes

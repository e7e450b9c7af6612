#pragma once
// The start scene: the app's title for one frame, then the login scene. Every start begins with
// the introduction due again.

namespace engine {
class App;
}

namespace scenes {

inline constexpr const char* kSplashScene = "SplashScene";

void build_splash_scene(engine::App& app);

}  // namespace scenes

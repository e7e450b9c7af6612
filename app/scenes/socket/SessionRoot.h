#pragma once
// The session object every scene starts with.

namespace engine {
class App;
}
namespace offlineplay {
class GameManager;
}

namespace scenes {

// The built-in picture a session shows as the player's own until one is chosen or downloaded.
inline constexpr const char* kDefaultAvatar = "Avatar1";

// Adds the session root; a later copy stands down on its own, the first one keeps its state.
offlineplay::GameManager& add_session(engine::App& app);

}  // namespace scenes

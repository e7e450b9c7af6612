#pragma once
// Registers every scene builder of the app with its scene manager.

namespace engine {
class App;
}

namespace scenes {

void register_scenes(engine::App& app);

}  // namespace scenes

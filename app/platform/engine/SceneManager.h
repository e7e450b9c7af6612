#pragma once
// Scenes by name. A scene is built by a function that creates its root objects and controllers.
// Loading a scene destroys every root object not kept across scenes, then builds the new one.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class App;

class SceneManager {
 public:
  using Builder = std::function<void(App&)>;

  explicit SceneManager(App& app) : app_(app) {}

  void add(std::string name, Builder builder);
  bool has(std::string_view name) const;

  // Loads the scene at the end of the current frame (or at the next frame when called outside
  // one). An unknown name is logged and changes nothing.
  void load(std::string_view name);
  // Loads the scene now; false for an unknown name.
  bool load_now(std::string_view name);

  const std::string& active() const { return active_; }

 private:
  friend class App;
  void apply_pending();

  App& app_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string active_;
  std::string pending_;
};

}  // namespace engine

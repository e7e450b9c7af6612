#pragma once
// One App is one device: its scene tree, frame loop, preferences, data folder, random source,
// services and single instances. Several Apps may run side by side in one process; app code that
// needs "the" app (static Instance lookups) gets the one whose frame is running on this thread.

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/engine/DownloadedPictures.h"
#include "app/platform/engine/FrameClock.h"
#include "app/platform/engine/Input.h"
#include "app/platform/engine/Instances.h"
#include "app/platform/engine/MainThreadQueue.h"
#include "app/platform/engine/Node.h"
#include "app/platform/engine/Preferences.h"
#include "app/platform/engine/SceneManager.h"
#include "app/platform/services/Services.h"
#include "common/Random.h"

namespace engine {

struct AppConfig {
  std::filesystem::path data_folder;  // created if missing
  std::uint64_t seed = 0;
  double fixed_step = 0.02;
};

class App {
 public:
  App(AppConfig config, services::Services services);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // The app running on this thread (inside tick, or inside an App::Scope). Aborts when none is.
  static App& current();
  static App* current_or_null();

  // Makes `app` current for the lifetime of the scope (tests that build scenes by hand).
  class Scope {
   public:
    explicit Scope(App& app);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    App* previous_;
  };

  // Runs one frame that lasted `real_dt` seconds.
  void tick(double real_dt);
  // Runs frames of `dt` seconds until `seconds` of real time have passed (headless runs).
  void run_for(double seconds, double dt = 1.0 / 60.0);

  // Root objects of the current scene and the kept ones.
  Node& create_root(std::string name);
  // "UI Root/Camera/ExitPanel": the first step names a root object. Null when a step is missing.
  Node* find(std::string_view path) const;
  // The first live node anywhere with the name.
  Node* find_anywhere(std::string_view name) const;
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

  SceneManager& scenes() { return scenes_; }
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  Input& input() { return input_; }
  Preferences& prefs() { return prefs_; }
  ludo::Random& random() { return random_; }
  Instances& instances() { return instances_; }
  MainThreadQueue& main_queue() { return main_queue_; }
  services::Services& services() { return services_; }
  // Pictures downloaded by address, for the renderer to show under that name.
  DownloadedPictures& downloaded_pictures() { return downloaded_pictures_; }
  const DownloadedPictures& downloaded_pictures() const { return downloaded_pictures_; }
  const std::filesystem::path& data_folder() const { return config_.data_folder; }

  // A line of the device log; the last lines stay readable for tests and bug reports.
  void log(std::string_view line);
  const std::deque<std::string>& recent_log() const { return recent_log_; }

  // The app went to the background (true) or came back (false): every active component hears
  // it once per change. The frontend decides whether frames run meanwhile.
  void set_paused(bool paused);
  bool paused() const { return paused_; }

  // Closes the app: the frame loop stops after this frame.
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  friend class Node;
  friend class Component;
  friend class SceneManager;

  void register_component(Component& component);
  void unregister_component(Component& component);
  void queue_destroy(Node& node);
  void flush_destroyed();
  void destroy_scene_roots();
  // While a scene is being built, components wait to awake until the whole tree exists.
  void begin_build() { ++building_; }
  void end_build();
  bool building() const { return building_ > 0; }
  bool in_passes() const { return in_passes_; }
  void queue_awake(Component& component) { awaiting_.push_back(&component); }

  AppConfig config_;
  services::Services services_;
  FrameClock clock_;
  Input input_;
  Preferences prefs_;
  ludo::Random random_;
  Instances instances_;
  DownloadedPictures downloaded_pictures_;
  MainThreadQueue main_queue_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Component*> components_;  // every live component, in creation order
  std::vector<Component*> awaiting_;
  std::vector<Node*> destroy_queue_;
  double fixed_accumulator_ = 0;
  int building_ = 0;
  bool in_passes_ = false;  // the frame's component passes are running
  bool quit_requested_ = false;
  bool paused_ = false;
  std::deque<std::string> recent_log_;
  static constexpr std::size_t kRecentLogLines = 200;
};

}  // namespace engine

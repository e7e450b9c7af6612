/*
 * Keeps a builder function per scene name and swaps scenes by clearing the old roots and running
 * the new builder. A request made by load(), or during a frame's passes, waits in pending_ until
 * apply_pending().
 */
#include "app/platform/engine/SceneManager.h"

#include "app/platform/engine/App.h"

namespace engine {

void SceneManager::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::load(std::string_view name) {
  if (!has(name)) {
    app_.log(std::string("unknown scene ") + std::string(name));
    return;
  }
  pending_ = name;
}

bool SceneManager::load_now(std::string_view name) {
  const auto it = builders_.find(name);
  if (it == builders_.end()) {
    app_.log(std::string("unknown scene ") + std::string(name));
    return false;
  }
  if (app_.in_passes()) {  // never tear down the tree under a running frame
    pending_ = name;
    return true;
  }
  App::Scope scope(app_);
  // Cleared before the builder runs, so that a load() made by the builder stays pending.
  pending_.clear();
  app_.destroy_scene_roots();
  active_ = it->first;
  app_.begin_build();
  it->second(app_);
  app_.end_build();
  return true;
}

void SceneManager::apply_pending() {
  if (pending_.empty()) return;
  // Copied because load_now() takes a view and clears pending_.
  const std::string name = pending_;
  load_now(name);
}

}  // namespace engine

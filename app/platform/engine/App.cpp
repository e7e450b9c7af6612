/*
 * Drives one App through its frames and holds the lists behind them. Each tick advances the clock,
 * takes over key presses, runs posted jobs, walks the components pass by pass, then frees
 * destroyed nodes and applies the pending scene change. Nodes own the components while a flat list
 * here points at them, so a dying component is blanked to null and the gaps close in
 * flush_destroyed. The tick, set_paused and the destructor hold a Scope, so handlers they call can
 * use App::current.
 */
#include "app/platform/engine/App.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "common/Log.h"

namespace engine {
namespace {

thread_local App* current_app = nullptr;

// A failure is only logged and the path still comes back, so construction goes on without the
// folder.
std::filesystem::path prepared(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) ludo::logf("cannot create data folder {}: {}", folder.string(), ec.message());
  return folder;
}

}  // namespace

// Members initialise in declaration order, so config_ is ready for the others to read, and the
// folder is made before prefs_ gets its path.
App::App(AppConfig config, services::Services services)
    : config_(std::move(config)),
      services_(std::move(services)),
      prefs_(prepared(config_.data_folder) / "prefs.json"),
      random_(config_.seed),
      scenes_(*this) {}

App::~App() {
  Scope scope(*this);
  for (auto& root : roots_) root->destroy();
  flush_destroyed();
}

App& App::current() {
  if (current_app == nullptr) {
    ludo::log_line("no app is running on this thread");
    std::abort();
  }
  return *current_app;
}

App* App::current_or_null() { return current_app; }

App::Scope::Scope(App& app) : previous_(current_app) { current_app = &app; }

App::Scope::~Scope() { current_app = previous_; }

void App::tick(double real_dt) {
  Scope scope(*this);
  clock_.advance(real_dt);
  input_.begin_frame();
  // Jobs run before the component count is taken, so components they create join this frame; a key
  // they press counts in the next.
  main_queue_.drain();

  in_passes_ = true;
  // Components created during this frame take part from the next one.
  const std::size_t count = components_.size();
  auto each_active = [&](auto&& call) {
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c != nullptr && c->active_) call(*c);
    }
  };
  each_active([](Component& c) {
    if (!c.started_) c.run_start();
  });
  fixed_accumulator_ += clock_.delta_time();
  // Leftover time carries over: with a step of 0.02, a frame of 0.05 runs two steps and keeps
  // 0.01, and the next such frame runs three. The 1e-9 keeps rounding error from delaying a step
  // that is due.
  while (fixed_accumulator_ + 1e-9 >= config_.fixed_step) {
    fixed_accumulator_ -= config_.fixed_step;
    each_active([&](Component& c) {
      if (c.started_) c.fixed_update(config_.fixed_step);
    });
  }
  const double dt = clock_.delta_time();
  each_active([dt](Component& c) {
    if (c.started_) c.update(dt);
  });
  each_active([](Component& c) { c.tick_sequences(); });
  in_passes_ = false;

  flush_destroyed();
  scenes_.apply_pending();
}

void App::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Scope scope(*this);
  // Components a handler creates hear the next change, not this one.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->active_) c->on_application_pause(paused);
  }
  flush_destroyed();
}

void App::run_for(double seconds, double dt) {
  // Measured in unscaled time, so a time scale of zero does not stall it; dt must be above zero
  // for the end to be reached.
  const double end = clock_.unscaled_time() + seconds;
  while (clock_.unscaled_time() + 1e-9 < end && !quit_requested_) tick(dt);
}

Node& App::create_root(std::string name) {
  roots_.push_back(std::make_unique<Node>(*this, nullptr, std::move(name)));
  return *roots_.back();
}

Node* App::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyed() || root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Node* found = root->find_path(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Node* App::find_anywhere(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->destroyed()) continue;
    if (root->name() == name) return root.get();
    if (Node* found = root->find(name)) return found;
  }
  return nullptr;
}

void App::log(std::string_view line) {
  ludo::log_line(line);
  recent_log_.emplace_back(line);
  if (recent_log_.size() > kRecentLogLines) recent_log_.pop_front();
}

void App::register_component(Component& component) { components_.push_back(&component); }

void App::unregister_component(Component& component) {
  // Blanking instead of erasing keeps the indices steady for a pass that is walking components_.
  std::replace(components_.begin(), components_.end(), &component, static_cast<Component*>(nullptr));
  std::replace(awaiting_.begin(), awaiting_.end(), &component, static_cast<Component*>(nullptr));
}

void App::queue_destroy(Node& node) { destroy_queue_.push_back(&node); }

void App::flush_destroyed() {
  // A destroy handler may destroy more nodes; keep going until the queue stays empty.
  while (!destroy_queue_.empty()) {
    // Nodes queued by handlers land in a fresh queue, leaving this one stable during the loop.
    auto queue = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (Node* node : queue) {
      node->run_destroy();
      if (Node* parent = node->parent()) {
        // The returned owner is dropped at once, which frees the node and its subtree.
        parent->detach_child(*node);
      } else {
        std::erase_if(roots_, [node](const auto& r) { return r.get() == node; });
      }
    }
  }
  std::erase(components_, nullptr);
}

void App::destroy_scene_roots() {
  for (auto& root : roots_) {
    if (!root->kept_across_scenes()) root->destroy();
  }
  flush_destroyed();
}

void App::end_build() {
  // Builds nest, and only the outermost end wakes the waiting components. One queued twice still
  // awakes once, because awoken_ is set by then.
  if (--building_ > 0) return;
  const auto waiting = std::move(awaiting_);
  awaiting_.clear();
  for (Component* c : waiting) {
    if (c != nullptr) c->handle_activation();
  }
}

}  // namespace engine

/*
 * Turns changes in a node's visibility, the enabled flag and destruction into lifecycle calls, and
 * runs the component's sequences. Since active_ holds the last state reported, handle_activation
 * may be called repeatedly and acts only on a change. Sequences are coroutines kept as Run
 * records, stepped by tick_sequences and stopped when the component turns inactive. A coroutine
 * that is executing cannot be destroyed, so stopping it only sets a mark and resume releases it
 * afterwards.
 */
#include "app/platform/engine/Component.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"

namespace engine {

// The coroutine's promise points at task, so a Run must keep its address; runs_ holds it by
// pointer, which survives growth of the vector.
struct Component::Run {
  SequenceId id = 0;
  Sequence::Handle root;
  detail::SequenceTask task;
  bool running = false;
  bool stopped = false;

  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() { release_frame(); }

  void release_frame() {
    if (root) root.destroy();
    root = {};
    stopped = true;
  }
  bool live() const { return !stopped && !task.finished; }
};

namespace {

// Counts nested sequence passes so that finished runs are only erased when none is iterating.
class TickGuard {
 public:
  explicit TickGuard(int& depth) : depth_(depth) { ++depth_; }
  TickGuard(const TickGuard&) = delete;
  TickGuard& operator=(const TickGuard&) = delete;
  ~TickGuard() { --depth_; }

 private:
  int& depth_;
};

}  // namespace

Component::Component() = default;
Component::~Component() = default;

App& Component::app() const { return node_->app(); }

void Component::attach(Node& node) { node_ = &node; }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  handle_activation();
}

bool Component::is_active_and_enabled() const { return active_; }

void Component::handle_activation() {
  if (!alive_) return;
  if (!awoken_ && app().building()) {
    app().queue_awake(*this);  // awakes once the whole scene exists
    return;
  }
  // Awake ignores enabled_, so a disabled component still awakes. The flag is set first so that a
  // nested call from awake does not awake it again.
  if (!awoken_ && node_->active_in_hierarchy()) {
    awoken_ = true;
    awake();
  }
  // Re-read: awake may have hidden or destroyed the node.
  const bool should_be_active = alive_ && enabled_ && node_->active_in_hierarchy();
  if (should_be_active == active_) return;
  // Recorded before the hooks, so on_enable may hide the node and the nested call then reports
  // on_disable.
  active_ = should_be_active;
  if (active_) {
    on_enable();
  } else {
    stop_all_sequences();
    on_disable();
  }
}

void Component::handle_destroy() {
  if (!alive_) return;
  if (active_) {
    active_ = false;
    stop_all_sequences();
    on_disable();
  }
  // Catches sequences that awake started on a component that never became active.
  stop_all_sequences();
  if (awoken_) on_destroy();
  // Done last, so a LiveRef or an owned event handler still counts it as alive during on_destroy.
  alive_.reset();
}

void Component::run_start() {
  started_ = true;
  start();
}

Component::SequenceId Component::start_sequence(Sequence sequence) {
  // Awake may start one before on_enable has run, as long as the component is about to be active.
  if (!alive_ || !enabled_ || !node_->active_in_hierarchy()) {
    app().log("a sequence cannot start on an inactive component");
    return 0;
  }
  auto owned = std::make_unique<Run>();
  Run& run = *owned;
  run.id = ++last_sequence_id_;
  run.root = sequence.release();
  run.task.clock = &app().clock();
  run.task.leaf = run.root;
  run.root.promise().task = &run.task;
  runs_.push_back(std::move(owned));
  {
    TickGuard guard(ticking_);
    resume(run);
  }
  // Copied out first, because compaction frees the run if it has already finished.
  const SequenceId id = run.id;
  compact_runs();
  return id;
}

void Component::resume(Run& run) {
  run.running = true;
  run.task.leaf.resume();
  run.running = false;
  if (run.task.error) {
    const auto error = run.task.error;
    // Marks the run dead before the throw, so a later compaction removes it.
    run.release_frame();
    std::rethrow_exception(error);
  }
  if (!run.live()) run.release_frame();
}

void Component::tick_sequences() {
  {
    TickGuard guard(ticking_);
    const std::size_t count = runs_.size();  // sequences started now wait for the next frame
    // A resumed sequence may deactivate the component, which ends the pass.
    for (std::size_t i = 0; i < count && active_; ++i) {
      Run& run = *runs_[i];
      if (run.live() && run.task.ready()) resume(run);
    }
  }
  compact_runs();
}

void Component::stop_sequence(SequenceId id) {
  for (auto& run : runs_) {
    if (run->id != id) continue;
    if (run->running) {
      run->stopped = true;  // its frame is released once it suspends, and never resumed
    } else {
      run->release_frame();
    }
  }
  compact_runs();
}

void Component::stop_all_sequences() {
  for (auto& run : runs_) {
    if (run->running) {
      run->stopped = true;
    } else {
      run->release_frame();
    }
  }
  compact_runs();
}

bool Component::sequence_running(SequenceId id) const {
  return std::any_of(runs_.begin(), runs_.end(), [id](const auto& run) { return run->id == id && run->live(); });
}

void Component::compact_runs() {
  // Erasing now would shift runs_ under a pass, or free a Run still in use further up the stack.
  if (ticking_ > 0) return;
  std::erase_if(runs_, [](const auto& run) { return !run->live() && !run->running; });
}

}  // namespace engine

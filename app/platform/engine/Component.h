#pragma once
// Behaviour attached to a node, with the lifecycle of a game engine:
//   awake        once, when the node is first active in the hierarchy (after a scene is built)
//   on_enable    each time the component becomes active and enabled
//   start        once, before its first update
//   update       every frame while active and enabled; fixed_update at the fixed step
//   on_disable   each time it stops being active and enabled; its sequences stop
//   on_destroy   once, when its node is destroyed
//   on_application_pause  when the app goes to the background (true) and comes back (false)

#include <memory>
#include <vector>

#include "app/platform/engine/Event.h"
#include "app/platform/engine/Sequence.h"

namespace engine {

class App;
class Node;

class Component {
 public:
  Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Node& node() const { return *node_; }
  App& app() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;
  bool destroyed() const { return !alive_; }

  // Expires when this component is destroyed; give it to Event::add for owned handlers.
  Liveness liveness() const { return alive_; }

  using SequenceId = unsigned long long;
  // Starts a sequence owned by this component and runs it to its first wait. A component that is
  // not active and enabled cannot start one: the sequence is dropped and 0 comes back.
  SequenceId start_sequence(Sequence sequence);
  void stop_sequence(SequenceId id);
  void stop_all_sequences();
  bool sequence_running(SequenceId id) const;

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update(double /*dt*/) {}
  virtual void fixed_update(double /*dt*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_application_pause(bool /*paused*/) {}

 private:
  friend class Node;
  friend class App;

  struct Run;
  void attach(Node& node);
  void handle_activation();
  void handle_destroy();
  void run_start();
  void tick_sequences();
  void resume(Run& run);
  void compact_runs();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_ = false;  // last lifecycle state reported: on_enable seen without on_disable
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  std::vector<std::unique_ptr<Run>> runs_;
  SequenceId last_sequence_id_ = 0;
  int ticking_ = 0;
};

}  // namespace engine

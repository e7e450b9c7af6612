#pragma once
// Named animation states (a popup's "PopupOpen" and "PopupClose", a die's roll). A state lasts
// `duration` seconds of game time and either loops or finishes; the renderer reads the current
// state and its time, screens read whether it has finished.

#include <map>
#include <string>
#include <string_view>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Event.h"

namespace ui {

class Animator : public engine::Component {
 public:
  struct State {
    double duration = 0;
    bool loop = false;
    engine::Event<> on_enter;
  };

  // Played when the animator starts, unless a state was played before.
  std::string default_state;
  // Called with the state's name when a state that does not loop reaches its end.
  engine::Event<const std::string&> on_state_finished;

  // Adds a state, or redefines the timing of an existing one (its on_enter list is kept). The
  // reference stays valid for the animator's life.
  State& add_state(const std::string& name, double duration, bool loop = false);
  bool has_state(std::string_view name) const;

  // Enters the state from its beginning (again if it is the current one) and runs its on_enter
  // list. An unknown name is logged and changes nothing; returns whether the state was entered.
  bool play(std::string_view name);

  // The current state's name; empty before any state was played.
  const std::string& current_state() const { return current_; }
  // Seconds spent in the current state (within one round for a looping state).
  double state_time() const { return time_; }
  // True once the current state, not looping, has reached its end.
  bool is_finished() const { return finished_; }

 protected:
  void start() override;
  void update(double dt) override;

 private:
  std::map<std::string, State, std::less<>> states_;
  std::string current_;
  double time_ = 0;
  bool finished_ = false;
};

}  // namespace ui

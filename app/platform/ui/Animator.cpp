/*
 * A table of named states shares one clock. play() makes a state current and zeroes the clock,
 * update() then advances it, and start() falls back to the default state only if nothing was
 * played yet.
 */
#include "app/platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/platform/engine/App.h"

namespace ui {

Animator::State& Animator::add_state(const std::string& name, double duration, bool loop) {
  State& state = states_[name];
  state.duration = std::max(duration, 0.0);
  state.loop = loop;
  return state;
}

bool Animator::has_state(std::string_view name) const { return states_.find(name) != states_.end(); }

bool Animator::play(std::string_view name) {
  const auto it = states_.find(name);
  if (it == states_.end()) {
    app().log(fmt::format("animator on {}: no state named \"{}\"", node().name(), name));
    return false;
  }
  current_ = it->first;
  time_ = 0;
  finished_ = false;
  // Runs after the fields are set, so a handler that calls play() has its own state kept.
  it->second.on_enter.invoke();
  return true;
}

void Animator::start() {
  if (current_.empty() && !default_state.empty()) play(default_state);
}

void Animator::update(double dt) {
  const auto it = states_.find(current_);
  if (it == states_.end() || finished_) return;
  const State& state = it->second;
  time_ += dt;
  if (state.loop) {
    // The overshoot carries over: a 1 s loop at 0.9 s stepped by 0.2 s goes on at 0.1 s. fmod by
    // zero would give NaN.
    time_ = state.duration > 0 ? std::fmod(time_, state.duration) : 0;
    return;
  }
  // The same tolerance as tweens: 0.1 s steps through 0.5 s end on the fifth frame.
  if (time_ < state.duration - 1e-9) return;
  time_ = state.duration;
  finished_ = true;
  const std::string finished_state = current_;  // a handler may play another state
  on_state_finished.invoke(finished_state);
}

}  // namespace ui

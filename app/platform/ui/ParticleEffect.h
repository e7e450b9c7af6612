#pragma once
// An effect object chosen by name (a capture burst, fireworks). Like the engine's effects it plays
// when it is shown and stops when hidden; it stops by itself after `duration` seconds unless it
// loops, and may then destroy its node (effects made for one use).

#include <string>
#include <utility>

#include "app/platform/engine/Component.h"

namespace engine {
class Node;
}

namespace ui {

class ParticleEffect : public engine::Component {
 public:
  explicit ParticleEffect(std::string effect_name = {}, double effect_duration = 1)
      : effect(std::move(effect_name)), duration(effect_duration) {}

  std::string effect;
  double duration;  // seconds of game time
  bool loop = false;
  bool play_on_enable = true;
  bool destroy_on_finish = false;

  // Makes a child of `parent` named after the effect, at the parent's origin, carrying it.
  static ParticleEffect& create(engine::Node& parent, std::string effect, double duration);

  // Plays from the beginning. An effect that is not active and enabled does not play.
  void play();
  void stop();
  bool is_playing() const { return playing_; }
  // Seconds played since the last play().
  double elapsed() const { return elapsed_; }

 protected:
  void on_enable() override;
  void on_disable() override { stop(); }
  void update(double dt) override;

 private:
  bool playing_ = false;
  double elapsed_ = 0;
};

}  // namespace ui

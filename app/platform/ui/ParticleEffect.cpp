#include "app/platform/ui/ParticleEffect.h"

#include "app/platform/engine/Node.h"

namespace ui {

ParticleEffect& ParticleEffect::create(engine::Node& parent, std::string effect, double duration) {
  engine::Node& holder = parent.add_child(effect);
  return holder.add_component<ParticleEffect>(std::move(effect), duration);
}

void ParticleEffect::play() {
  if (!is_active_and_enabled()) return;
  playing_ = true;
  elapsed_ = 0;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::on_enable() {
  if (play_on_enable) play();
}

void ParticleEffect::update(double dt) {
  if (!playing_) return;
  elapsed_ += dt;
  if (loop) return;
  // The same tolerance as tweens, so that a 3 s effect ends on the frame that reaches 3 s.
  if (elapsed_ < duration - 1e-9) return;
  stop();
  if (destroy_on_finish) node().destroy();
}

}  // namespace ui

#pragma once
// A tween animates one property from a start value to an end value over `duration` seconds.
// It runs while enabled: play_forward / play_reverse enable it, and a one-shot tween disables
// itself when it reaches its end, then calls on_finished.

#include "app/platform/engine/Component.h"
#include "app/platform/engine/Event.h"

namespace engine {

enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, BounceOut, BackOut };
enum class TweenStyle { Once, Loop, PingPong };

// The eased value of a factor t in [0, 1].
float ease(Easing easing, float t);

class Tween : public Component {
 public:
  double duration = 1;
  double delay = 0;
  Easing easing = Easing::Linear;
  TweenStyle style = TweenStyle::Once;
  bool ignore_time_scale = false;
  Event<> on_finished;

  // Plays towards the end value (towards the start value for play_reverse) from where it is.
  void play_forward() { play(1); }
  void play_reverse() { play(-1); }
  // Puts the tween back at its start value without playing.
  void reset_to_beginning();
  // Jumps to a factor in [0, 1] and applies it.
  void set_factor(double factor);
  double factor() const { return factor_; }
  bool playing_forward() const { return direction_ > 0; }

 protected:
  // Applies the property for an eased factor (0 = start value, 1 = end value).
  virtual void apply(float eased) = 0;

  void on_enable() override { delay_left_ = delay; }
  void update(double dt) override;

 private:
  void play(int direction);

  double factor_ = 0;
  double delay_left_ = 0;
  int direction_ = 1;
};

}  // namespace engine

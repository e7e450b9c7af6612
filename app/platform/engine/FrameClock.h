#pragma once
// Time as the frame loop sees it. The loop hands in each frame's real step; game time is that step
// times the time scale. Nothing in the app reads a wall clock.

namespace engine {

class FrameClock {
 public:
  // Starts a new frame that lasted `real_dt` seconds.
  void advance(double real_dt) {
    ++frame_;
    unscaled_delta_ = real_dt;
    delta_ = real_dt * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;
  }

  unsigned long long frame() const { return frame_; }
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  double delta_time() const { return delta_; }
  double unscaled_delta_time() const { return unscaled_delta_; }

  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }

 private:
  unsigned long long frame_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  double delta_ = 0;
  double unscaled_delta_ = 0;
  double time_scale_ = 1;
};

}  // namespace engine

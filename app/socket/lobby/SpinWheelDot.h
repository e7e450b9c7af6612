#pragma once
// One light of the ring around the wheel. The first light made is the ring's controller: it makes
// the other `count` - 1 lights around the ring and runs the blinking programme for all of them,
// on real time, for as long as it is shown.

#include <functional>
#include <string>
#include <vector>

#include "app/platform/engine/Component.h"
#include "app/platform/engine/LiveRef.h"

namespace ui {
class Sprite;
}

namespace offlineplay {

class SpinWheelDot : public engine::Component {
 public:
  using Pattern = std::function<bool(const SpinWheelDot& light)>;

  int count = 2;
  float angle = 0;  // place on the ring, as a fraction of a turn
  int index = 0;
  std::string unlitSprite = "dot_off";
  std::string litSprite = "dot_on";
  ui::Sprite* sprite = nullptr;
  bool state = false;

  void SetLight(bool value);

  // The ring's controller in this scene, its lights (controller first) and the pattern in force.
  SpinWheelDot* controller() const { return controller_.get(); }
  const std::vector<engine::LiveRef<SpinWheelDot>>& all() const { return all_; }

  // The absolute shortest angle between two directions in degrees.
  static float AngleBetween(float a, float b);

 protected:
  void awake() override;
  void on_enable() override;
  void update(double dt) override;
  void on_destroy() override;

 private:
  engine::Sequence Programme();
  engine::Sequence Show(Pattern pattern, double seconds);
  double Now() const;

  engine::LiveRef<SpinWheelDot> controller_;
  std::vector<engine::LiveRef<SpinWheelDot>> all_;  // kept by the controller
  Pattern func_;                                    // kept by the controller
  double started_ = 0;
};

}  // namespace offlineplay

#pragma once
// The spin wheel's motion at the fixed step: it speeds up by 0.1 degree per step to 20, then
// slows by a random `reducer` per step until it rests; where it rests decides the prize.

#include "app/platform/engine/Component.h"

namespace ui {
class AudioSource;
}

namespace offlineplay {

struct DeviceSettings;
struct PlayerAccount;

class spinner : public engine::Component {
 public:
  static constexpr double kTopSpeed = 20;
  static constexpr double kSpeedUp = 0.1;
  static constexpr double kFirstSpeed = 1;

  spinner(const PlayerAccount& account, const DeviceSettings& settings) : account_(account), settings_(settings) {}

  double reducer = 0.1;
  double multiplier = kFirstSpeed;  // degrees per fixed step
  bool round1 = false;
  bool isStoped = false;
  ui::AudioSource* sound = nullptr;

  // The spin control: starts a new spin, only while the wheel is enabled and a spin is allowed.
  void Reset();

 protected:
  void on_enable() override;
  void on_disable() override;
  void fixed_update(double dt) override;

 private:
  void DrawReducer();

  const PlayerAccount& account_;
  const DeviceSettings& settings_;
};

}  // namespace offlineplay

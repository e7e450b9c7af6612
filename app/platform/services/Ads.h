#pragma once
// The advertising SDK: an interstitial between screens and a rewarded video.

#include <functional>

namespace services {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual bool interstitial_ready() const = 0;
  virtual void show_interstitial() = 0;
  virtual bool rewarded_ready() const = 0;
  // Shows the rewarded video; `rewarded` is called on the frame loop when the player earned it.
  virtual void show_rewarded(std::function<void()> rewarded) = 0;
};

}  // namespace services

#pragma once
// The advertising SDK: an interstitial between screens and a rewarded video.

#include <functional>

namespace services {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual bool interstitial_ready() const = 0;
  // Shows the interstitial; `closed` is called on the frame loop when the player closes it.
  virtual void show_interstitial(std::function<void()> closed) = 0;
  virtual void initialise() = 0;
  virtual bool rewarded_ready() const = 0;
  // Shows the rewarded video; `finished` is called on the frame loop with whether the player
  // watched it to the end.
  virtual void show_rewarded(std::function<void(bool completed)> finished) = 0;
};

}  // namespace services

#pragma once
// The phone itself: vibration, opening links, network reachability, keeping the screen on.

#include <string>

namespace services {

class Device {
 public:
  virtual ~Device() = default;
  virtual void vibrate() = 0;
  virtual void open_url(const std::string& url) = 0;
  virtual bool network_reachable() const = 0;
  // While on, the screen does not dim or lock by itself.
  virtual void keep_screen_on(bool on) = 0;
};

}  // namespace services

#pragma once
// Android classes reached through the engine's bridge.

#include <string>

namespace services {

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual void toast(const std::string& text) = 0;
  virtual void share_text(const std::string& subject, const std::string& text) = 0;
};

}  // namespace services

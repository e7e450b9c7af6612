#pragma once
// Android classes reached through the engine's bridge.

#include <string>

namespace services {

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual void toast(const std::string& text) = 0;
  // The share sheet for `text`, its chooser headed `chooser_title`.
  virtual void share_text(const std::string& subject, const std::string& chooser_title, const std::string& text) = 0;
};

}  // namespace services

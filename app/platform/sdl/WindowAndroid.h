#pragma once
// The Android bridge of the desktop window: it keeps what the headless stand-in keeps, and shows
// each toast in the window the way the screens draw one.

#include <functional>
#include <string>

#include "app/platform/headless/HeadlessServices.h"

namespace engine {
class App;
}

namespace sdl {

class WindowAndroid : public headless::HeadlessAndroid {
 public:
  // Shows a toast on the app's current screen.
  using ShowToast = std::function<void(engine::App&, const std::string&)>;

  explicit WindowAndroid(ShowToast show) : show_(std::move(show)) {}

  void toast(const std::string& text) override;

 private:
  ShowToast show_;
};

}  // namespace sdl

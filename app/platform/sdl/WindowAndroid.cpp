#include "app/platform/sdl/WindowAndroid.h"

#include "app/platform/engine/App.h"

namespace sdl {

void WindowAndroid::toast(const std::string& text) {
  HeadlessAndroid::toast(text);
  // Toasts are asked for from the app's own frame; one asked for outside it has no screen.
  if (engine::App* app = engine::App::current_or_null(); app != nullptr && show_) show_(*app, text);
}

}  // namespace sdl

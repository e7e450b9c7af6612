#pragma once
// A short message over the bottom of the screen that fades out by itself.

#include <string>

#include "app/platform/engine/Component.h"

namespace engine {
class App;
class Node;
}

namespace scenes {

class Toast : public engine::Component {
 public:
  static constexpr double kShownSeconds = 2.0;
  static constexpr double kFadeSeconds = 0.4;

  // Shows `text` (replacing a message still showing) for kShownSeconds, then fades it out.
  void Show(const std::string& text);
  // The message showing now; empty when none is.
  std::string shown() const;

 private:
  engine::Sequence Fade();
  engine::Node* box() const;
  SequenceId running_{};
};

// A toast holder under `parent`, drawn above popups.
Toast& add_toast(engine::Node& parent);
// Shows `text` in the toast of the screen `app` shows; a screen without one shows nothing.
void show_toast(engine::App& app, const std::string& text);

}  // namespace scenes

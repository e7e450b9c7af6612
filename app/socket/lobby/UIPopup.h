#pragma once
// A popup panel's opening and closing: the animator's "PopupOpen" and "PopupClose" states when it
// has them, otherwise its alpha, scale and position tweens played again from the start.

#include "app/platform/engine/Component.h"

namespace ui {
class Animator;
}

namespace offlineplay {

class UIPopup : public engine::Component {
 public:
  static constexpr const char* kOpenState = "PopupOpen";
  static constexpr const char* kCloseState = "PopupClose";
  static constexpr double kCloseSeconds = 0.5;
  static constexpr double kPositionSeconds = 0.8;

  ui::Animator* animator = nullptr;  // found on the panel when unset

  // Plays the close animation and hides the panel half a second later.
  void Close();

 protected:
  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence HideLater();
  engine::Sequence StopPositionLater();
};

}  // namespace offlineplay

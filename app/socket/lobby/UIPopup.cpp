/*
 * Plays a panel's opening when it is enabled and delays its hiding on Close, so that the closing
 * animation can be seen before the node goes inactive.
 */
#include "app/socket/lobby/UIPopup.h"

#include "app/platform/engine/Node.h"
#include "app/platform/engine/Tweens.h"
#include "app/platform/ui/Animator.h"

namespace offlineplay {

void UIPopup::awake() {
  if (animator == nullptr) animator = node().get_component<ui::Animator>();
}

void UIPopup::on_enable() {
  // Only an animator resting in the close state is replayed; in other cases the tweens are tried.
  if (animator != nullptr && animator->current_state() == kCloseState) {
    animator->play(kOpenState);
    return;
  }
  // The alpha tween decides for all three: without it, scale and position are not restarted
  // either.
  if (node().get_component<engine::TweenAlpha>() == nullptr) return;
  auto restart = [this]<class T>(T*) {
    if (auto* tween = node().get_component<T>()) {
      tween->reset_to_beginning();
      tween->play_forward();
    }
  };
  // The null pointers are never read; they only tell the lambda which tween type to look up.
  restart(static_cast<engine::TweenAlpha*>(nullptr));
  restart(static_cast<engine::TweenScale*>(nullptr));
  restart(static_cast<engine::TweenPosition*>(nullptr));
  start_sequence(StopPositionLater());
}

engine::Sequence UIPopup::StopPositionLater() {
  co_await engine::wait(kPositionSeconds);
  if (auto* position = node().get_component<engine::TweenPosition>()) position->set_enabled(false);
}

void UIPopup::Close() {
  if (animator != nullptr && animator->current_state() == kOpenState) animator->play(kCloseState);
  // When no sequence can start, the panel is hidden at once instead of staying open.
  if (start_sequence(HideLater()) == 0) node().set_active(false);
}

engine::Sequence UIPopup::HideLater() {
  co_await engine::wait(kCloseSeconds);
  node().set_active(false);
}

}  // namespace offlineplay

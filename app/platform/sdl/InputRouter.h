#pragma once
// Pointer, keyboard and window events to the app. A click or touch goes to the topmost
// interactable selectable under the pointer (last drawn is topmost; one that cannot be used now
// lets the tap through): a button is clicked, a toggle flipped, an input focused for typing. Dragging
// over a scroll view scrolls it instead. Typed text, Backspace and Enter go to the focused
// input; with none they are keys of the frame loop. Escape is the device back key; closing the
// window quits the app. What a tap does runs at the start of the app's next frame.

#include <SDL.h>

#include <memory>
#include <optional>

#include "app/platform/engine/Event.h"
#include "app/platform/engine/LiveRef.h"
#include "app/platform/engine/Math.h"
#include "app/platform/sdl/CanvasTransform.h"
#include "app/platform/ui/Input.h"
#include "app/platform/ui/ScrollView.h"
#include "app/platform/ui/Selectable.h"

namespace engine {
class App;
}

namespace sdl {

class InputRouter {
 public:
  explicit InputRouter(engine::App& app) : app_(app) {}

  // Called with every interactable selectable a tap lands on, after its own action (for
  // selectables other than buttons, toggles and inputs).
  engine::Event<ui::Selectable&> on_tap;

  // Handles one event of a window of `width` x `height` pixels (the size pointer positions are
  // given in). Returns whether the event meant anything to the app.
  bool handle(const SDL_Event& event, int width, int height);

  // The topmost interactable selectable whose hit area holds the canvas point; null when none
  // does.
  ui::Selectable* target_at(engine::Vec2 canvas) const;

  // The input taking typed text; null when none is, or it can no longer be interacted with.
  ui::Input* focus() const;

  // Moves typing to `input` (null: none); the one losing it ends its edit.
  void set_focus(ui::Input* input);

 private:
  bool pointer_down(engine::Vec2 window, const CanvasTransform& fit);
  bool pointer_move(engine::Vec2 window, const CanvasTransform& fit);
  bool pointer_up(engine::Vec2 window, const CanvasTransform& fit);
  bool key_down(const SDL_KeyboardEvent& key);
  ui::ScrollView* scroll_view_at(engine::Vec2 canvas) const;
  void activate(ui::Selectable& target);

  engine::App& app_;
  engine::LiveRef<ui::Selectable> pressed_;
  engine::LiveRef<ui::Input> focus_;
  engine::LiveRef<ui::ScrollView> scrolling_;
  std::optional<engine::Vec2> press_point_;  // canvas point of the press in progress
  engine::Vec2 last_point_{};
  bool dragging_ = false;
  std::optional<SDL_FingerID> finger_;  // the touch being followed
  // Taps wait in the app's queue; they must not reach a router that is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace sdl

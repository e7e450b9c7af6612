/*
 * Turns SDL events into calls on the app and its UI components. Mouse and finger events share one
 * press: pointer_down records the point, the selectable and the scroll view under it, pointer_move
 * may turn it into a drag, and pointer_up activates the selectable if the release finds the same
 * one. Quitting, pausing, key presses and the change of focus happen at once, whereas clicks,
 * scrolling and edits are posted to the app's main queue. A component may be gone before its task
 * runs, so the tasks hold a LiveRef and check it.
 */
#include "app/platform/sdl/InputRouter.h"

#include <cmath>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/engine/Node.h"
#include "app/platform/sdl/DrawOrder.h"
#include "app/platform/ui/Button.h"
#include "app/platform/ui/Toggle.h"

namespace sdl {
namespace {

constexpr float kDragStart = 12;     // canvas units a press may wander before it becomes a drag
constexpr float kWheelStep = 60;     // canvas units scrolled per wheel notch

// The viewport is a box centred on the node, its edges included, with sides along the canvas axes.
// A 400 x 300 viewport at scale 0.5 holds points up to 100 units sideways and 75 up or down. The
// absolute values keep the test working under a negative, mirroring scale.
bool viewport_holds(const ui::ScrollView& view, engine::Vec2 point) {
  const engine::Node& node = view.node();
  const engine::Vec2 centre = node.world_position();
  const engine::Vec2 scale = node.world_scale();
  return std::abs(point.x - centre.x) <= std::abs(view.viewport_size().x * scale.x) / 2 &&
         std::abs(point.y - centre.y) <= std::abs(view.viewport_size().y * scale.y) / 2;
}

}  // namespace

bool InputRouter::handle(const SDL_Event& event, int width, int height) {
  const CanvasTransform fit(width, height);
  switch (event.type) {
    case SDL_QUIT:
      app_.quit();
      return true;
    case SDL_WINDOWEVENT:
      // A minimised window is an app sent to the background; restoring it brings it back.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: app_.quit(); return true;
        case SDL_WINDOWEVENT_MINIMIZED: app_.set_paused(true); return true;
        case SDL_WINDOWEVENT_RESTORED: app_.set_paused(false); return true;
        default: return false;
      }
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event with this id. The finger cases below handle
      // touches, so letting these through would make one tap count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      return pointer_down({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, fit);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      return pointer_move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, fit);
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      return pointer_up({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, fit);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      // SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide is
      // 200.
      const engine::Vec2 at{touch.x * static_cast<float>(width), touch.y * static_cast<float>(height)};
      if (event.type == SDL_FINGERDOWN) {
        if (finger_) return false;  // one finger at a time
        // The finger is followed even if its press lands off the canvas or on nothing; only its
        // own release lets another one in.
        finger_ = touch.fingerId;
        return pointer_down(at, fit);
      }
      if (!finger_ || *finger_ != touch.fingerId) return false;
      if (event.type == SDL_FINGERMOTION) return pointer_move(at, fit);
      // Cleared before the release is handled, so the next touch is accepted whatever pointer_up
      // returns.
      finger_.reset();
      return pointer_up(at, fit);
    }
    case SDL_MOUSEWHEEL: {
      const engine::Vec2 at{static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)};
      ui::ScrollView* view = scroll_view_at(fit.to_canvas(at));
      if (view == nullptr) return false;
      // SDL counts a turn away from the user as positive, so one notch that way gives a step of
      // -60 and two notches back give 120.
      const float step = -static_cast<float>(event.wheel.y) * kWheelStep;
      app_.main_queue().post([ref = engine::LiveRef<ui::ScrollView>(view), step] {
        if (auto* v = ref.get()) v->scroll_by({0, step});
      });
      return true;
    }
    case SDL_TEXTINPUT: {
      ui::Input* input = focus();
      if (input == nullptr) return false;
      // The text is copied into a string because the event's buffer need not outlive this call,
      // while the task runs later.
      app_.main_queue().post([ref = engine::LiveRef<ui::Input>(input), text = std::string(event.text.text)] {
        if (auto* i = ref.get()) i->type(text);
      });
      return true;
    }
    case SDL_KEYDOWN: return key_down(event.key);
    default: return false;
  }
}

// Escape and Enter ignore the repeats of a held key, so holding one acts once. Backspace lets them
// through, so holding it goes on deleting.
bool InputRouter::key_down(const SDL_KeyboardEvent& key) {
  ui::Input* input = focus();
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (key.repeat != 0) return false;
      app_.input().press(engine::Key::Escape);
      return true;
    case SDLK_BACKSPACE:
      if (input == nullptr) {
        app_.input().press(engine::Key::Backspace);
      } else {
        app_.main_queue().post([ref = engine::LiveRef<ui::Input>(input)] {
          if (auto* i = ref.get()) i->backspace();
        });
      }
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (key.repeat != 0) return false;
      // With an input focused, Enter is used up by ending the edit and is not pressed in the app
      // as well.
      if (input == nullptr) {
        app_.input().press(engine::Key::Enter);
      } else {
        set_focus(nullptr);  // ends the edit
      }
      return true;
    default: return false;
  }
}

ui::Selectable* InputRouter::target_at(engine::Vec2 canvas) const {
  const std::vector<DrawItem> order = draw_order(app_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // An item takes no tap outside its clip, even where its hit area reaches further.
    if (it->clip && !it->clip->contains(canvas)) continue;
    for (const auto& component : it->node->components()) {
      auto* selectable = dynamic_cast<ui::Selectable*>(component.get());
      // A selectable that cannot be used now lets the tap through: a pawn resting on a square
      // leaves the square below it to take the tap.
      if (selectable == nullptr || selectable->destroyed() || !selectable->can_interact()) continue;
      if (selectable->hit_test(canvas)) return selectable;
    }
  }
  return nullptr;
}

// Searched separately from target_at, so a press on a button inside a scroll view finds both and
// can still become either a tap or a drag. Of two overlapping views the one drawn later wins.
ui::ScrollView* InputRouter::scroll_view_at(engine::Vec2 canvas) const {
  const std::vector<DrawItem> order = draw_order(app_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* view = it->node->get_component<ui::ScrollView>();
    if (view != nullptr && view->is_active_and_enabled() && viewport_holds(*view, canvas)) return view;
  }
  return nullptr;
}

// An input that cannot be used now stays in focus_ and is only hidden here, so it takes typing
// again once it is usable, unless the focus has moved meanwhile.
ui::Input* InputRouter::focus() const {
  ui::Input* input = focus_.get();
  return input != nullptr && input->can_interact() ? input : nullptr;
}

void InputRouter::set_focus(ui::Input* input) {
  // Reads focus_ rather than focus(), so an input that has become unusable still gets its submit.
  // Focusing the same input again changes nothing and submits nothing.
  ui::Input* previous = focus_.get();
  if (previous == input) return;
  focus_ = engine::LiveRef<ui::Input>(input);
  if (previous != nullptr) {
    app_.main_queue().post([ref = engine::LiveRef<ui::Input>(previous)] {
      if (auto* i = ref.get()) i->submit();
    });
  }
  if (input != nullptr) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool InputRouter::pointer_down(engine::Vec2 window, const CanvasTransform& fit) {
  // Forgetting the old press first means that a press off the canvas leaves none, and the moves
  // and release that follow it are ignored.
  press_point_.reset();
  if (!fit.on_canvas(window)) return false;
  const engine::Vec2 point = fit.to_canvas(window);
  press_point_ = point;
  last_point_ = point;
  dragging_ = false;
  pressed_ = engine::LiveRef<ui::Selectable>(target_at(point));
  scrolling_ = engine::LiveRef<ui::ScrollView>(scroll_view_at(point));
  // False says only that nothing was hit. The press stays recorded, and its release over nothing
  // still takes the focus away.
  return pressed_.get() != nullptr || scrolling_.get() != nullptr;
}

bool InputRouter::pointer_move(engine::Vec2 window, const CanvasTransform& fit) {
  if (!press_point_) return false;
  const engine::Vec2 point = fit.to_canvas(window);
  ui::ScrollView* view = scrolling_.get();
  if (view == nullptr) return false;
  const engine::Vec2 moved = point - *press_point_;
  // A move of (6, 8) from the press is 10 units and still a tap; (9, 12) is 15 and starts the
  // drag. Once dragging, the distance no longer matters, so moving back does not end it.
  if (!dragging_ && std::hypot(moved.x, moved.y) < kDragStart) return false;
  if (!dragging_) {
    dragging_ = true;
    pressed_ = {};  // a drag is not a tap
  }
  // last_point_ stays at the press until the drag starts, so the first step covers the whole
  // distance moved so far and the content catches up with the pointer.
  const engine::Vec2 step = point - last_point_;
  last_point_ = point;
  app_.main_queue().post([ref = engine::LiveRef<ui::ScrollView>(view), step] {
    if (auto* v = ref.get()) v->scroll_by(step);
  });
  return true;
}

bool InputRouter::pointer_up(engine::Vec2 window, const CanvasTransform& fit) {
  if (!press_point_) return false;
  press_point_.reset();
  ui::Selectable* pressed = pressed_.get();
  pressed_ = {};
  scrolling_ = {};
  // The end of a drag activates nothing and leaves the focus alone.
  if (dragging_) {
    dragging_ = false;
    return true;
  }
  ui::Selectable* released = fit.on_canvas(window) ? target_at(fit.to_canvas(window)) : nullptr;
  // A release on another selectable, or after the pressed one has gone, activates nothing. Only a
  // release over nothing drops the focus.
  if (released == nullptr || released != pressed) {
    if (released == nullptr) set_focus(nullptr);
    return released != nullptr;
  }
  activate(*released);
  return true;
}

void InputRouter::activate(ui::Selectable& target) {
  if (auto* input = dynamic_cast<ui::Input*>(&target)) {
    set_focus(input);
  } else {
    set_focus(nullptr);
  }
  // The task uses the router itself for on_tap, so it holds a weak reference to alive_, which
  // expires with the router, beside the LiveRef to the target.
  app_.main_queue().post([this, alive = std::weak_ptr<const bool>(alive_), ref = engine::LiveRef<ui::Selectable>(&target)] {
    ui::Selectable* selectable = ref.get();
    if (selectable == nullptr || alive.expired()) return;
    if (auto* button = dynamic_cast<ui::Button*>(selectable)) button->click();
    if (auto* toggle = dynamic_cast<ui::Toggle*>(selectable)) toggle->click();
    // Runs for each selectable tapped, buttons and toggles included, once their click has
    // returned.
    on_tap.invoke(*selectable);
  });
}

}  // namespace sdl

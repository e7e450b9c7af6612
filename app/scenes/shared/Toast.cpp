/*
 * Shows one message at a time on a box that a sequence later fades and hides. The Toast component
 * sits on a holder node that stays active while its "Box" child is switched on and off. Show
 * restarts the sequence, and show_toast finds the component through the app's roots, so callers
 * need no reference to it.
 */
#include "app/scenes/shared/Toast.h"

#include <algorithm>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/platform/ui/Sprite.h"
#include "app/scenes/shared/PopupBackdrop.h"

namespace scenes {
namespace {

constexpr engine::Vec2 kToastSize{560, 90};

}  // namespace

engine::Node* Toast::box() const { return node().find("Box"); }

void Toast::Show(const std::string& text) {
  engine::Node* shown_box = box();
  if (shown_box == nullptr) return;
  if (auto* label = shown_box->get_component_in_children<ui::Label>()) label->text = text;
  // Restores full opacity, since an earlier fade may have ended or been cut short with the box
  // nearly transparent.
  shown_box->set_opacity(1);
  shown_box->set_active(true);
  // The old sequence must stop first, or its fade would hide the new message too early.
  stop_sequence(running_);
  running_ = start_sequence(Fade());
}

// A message still counts as shown during its fade, as the box is hidden only at the end.
std::string Toast::shown() const {
  const engine::Node* shown_box = box();
  if (shown_box == nullptr || !shown_box->active_in_hierarchy()) return {};
  const auto* label = shown_box->get_component_in_children<ui::Label>();
  return label != nullptr ? label->text : std::string{};
}

engine::Sequence Toast::Fade() {
  co_await engine::wait(kShownSeconds);
  engine::Node* shown_box = box();
  // Opacity follows the time left: with 0.2 of the 0.4 seconds to go it is 0.5. Subtracting the
  // frame's time keeps the length the same at any frame rate.
  for (double left = kFadeSeconds; left > 0 && shown_box != nullptr; left -= app().clock().delta_time()) {
    shown_box->set_opacity(static_cast<float>(std::clamp(left / kFadeSeconds, 0.0, 1.0)));
    co_await engine::next_frame();
  }
  if (shown_box != nullptr) shown_box->set_active(false);
}

Toast& add_toast(engine::Node& parent) {
  auto& holder = parent.add_child("Toast");
  // Depth 200, above both ordinary popups at 20 and confirm dialogs at 40.
  holder.set_depth(kPopupDepth * 10);
  auto& box = holder.add_child("Box");
  box.set_position({0, -470});
  auto& backing = box.add_component<ui::Sprite>("toast");
  backing.size = kToastSize;
  auto& text = box.add_child("Text").add_component<ui::Label>();
  text.font_size = 30;
  text.box = kToastSize - engine::Vec2{40, 16};
  text.wrap = true;
  box.set_active(false);
  return holder.add_component<Toast>();
}

// Only the first toast found among the live roots gets the text.
void show_toast(engine::App& app, const std::string& text) {
  for (const auto& root : app.roots()) {
    if (root->destroyed()) continue;  // a screen on its way out
    if (auto* toast = root->get_component_in_children<Toast>()) {
      toast->Show(text);
      return;
    }
  }
}

}  // namespace scenes

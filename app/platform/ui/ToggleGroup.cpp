/*
 * Keeps track of member toggles through LiveRefs and stops a second one from staying on. Toggle
 * drives it: set_group calls leave and join, set_is_on calls turn_others_off, and the group
 * answers through Toggle::apply, which skips the group's rules.
 */
#include "app/platform/ui/ToggleGroup.h"

#include "app/platform/ui/Toggle.h"

namespace ui {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> live;
  for (const auto& member : members_) {
    if (Toggle* toggle = member.get()) live.push_back(toggle);
  }
  return live;
}

Toggle* ToggleGroup::active_toggle() const {
  for (Toggle* toggle : toggles()) {
    if (toggle->is_on()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::start() {
  if (allow_switch_off || active_toggle() != nullptr) return;
  const auto live = toggles();
  if (!live.empty()) live.front()->set_is_on(true);
}

void ToggleGroup::join(Toggle& toggle) {
  // Looked up before the toggle is added; otherwise one that joins while on could find itself and
  // be switched off.
  const Toggle* already_on = active_toggle();
  members_.emplace_back(&toggle);
  if (toggle.is_on() && already_on != nullptr) toggle.apply(false, false);
}

void ToggleGroup::leave(Toggle& toggle) {
  // Entries whose toggle is gone are swept out on the same pass.
  std::erase_if(members_, [&toggle](const engine::LiveRef<Toggle>& m) { return m.get() == &toggle || m.get() == nullptr; });
}

void ToggleGroup::turn_others_off(const Toggle& keep, bool notify) {
  for (Toggle* toggle : toggles()) {
    if (toggle != &keep) toggle->apply(false, notify);
  }
}

}  // namespace ui

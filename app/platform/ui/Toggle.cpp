#include "app/platform/ui/Toggle.h"

#include "app/platform/ui/ToggleGroup.h"

namespace ui {

void Toggle::set_is_on(bool on, bool notify) {
  if (on == is_on_) return;
  ToggleGroup* own_group = group();
  if (!on) {
    if (own_group != nullptr && !own_group->allow_switch_off) return;
    apply(false, notify);
    return;
  }
  is_on_ = true;
  // The others report their change first, as the group hands the selection over.
  if (own_group != nullptr) own_group->turn_others_off(*this, notify);
  // An off handler of another member may have switched this one off again; then it reports nothing.
  if (notify && is_on_) on_value_changed.invoke(true);
}

bool Toggle::click() {
  if (!can_interact()) return false;
  const bool was = is_on_;
  set_is_on(!was);
  return is_on_ != was;
}

void Toggle::set_group(ToggleGroup* new_group) {
  if (ToggleGroup* old = group()) old->leave(*this);
  group_ = engine::LiveRef<ToggleGroup>(new_group);
  if (new_group != nullptr) new_group->join(*this);
}

void Toggle::apply(bool on, bool notify) {
  if (on == is_on_) return;
  is_on_ = on;
  if (notify) on_value_changed.invoke(on);
}

}  // namespace ui
